// The onboarding slides driven as a user drives them: the permission of each slide, the
// server's texts, the first-run end and the end of a role switch.
#include "features/onboard/presentation/onboarding_page.h"
#include "features/onboard/presentation/widgets/onboarding_slide.h"

#include "core/bloc/owner.h"
#include "core/frame/icon_label_button.h"
#include "core/utils/clock.h"
#include "core/widget/kit/kit_text.h"

#include "entry_test_root.h"
#include "fake_platform_channel.h"
#include "l10n_test_support.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>

#include <QTest>

#include <map>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;

// A plain status read of "denied" still leaves the slide able to ask; just the permanent refusal
// shows as denied. Limited and provisional access count as granted, and restricted is treated like
// denied.
TEST(PermissionSlideStateTest, AStatusReadWithoutAskingGivesTheSlidesState)
{
    const struct
    {
        PermissionStatus status;
        PermissionSlideState state;
        const char *text;
    } cases[] = {
        {PermissionStatus::granted, PermissionSlideState::granted, "granted"},
        {PermissionStatus::limited, PermissionSlideState::granted, "granted"},
        {PermissionStatus::provisional, PermissionSlideState::granted, "granted"},
        {PermissionStatus::permanentlyDenied, PermissionSlideState::denied, "denied"},
        {PermissionStatus::denied, PermissionSlideState::canRequest, "canRequest"},
        {PermissionStatus::restricted, PermissionSlideState::canRequest, "canRequest"},
    };
    for (const auto &row : cases) {
        EXPECT_EQ(permissionSlideStateOf(row.status), row.state) << row.text;
        EXPECT_EQ(permissionSlideStateDebugName(row.state),
                  u"PermissionSlideState." + QString::fromLatin1(row.text));
    }
}

// Scripts the permission service from two maps, one for status reads and one for request answers.
// Tests that need other values replace m_status before they open the page, since the page reads
// the statuses as it loads.
class OnboardingPageTest : public EntryPageTest
{
protected:
    OnboardingPageTest()
    {
        // The permission service: each permission's status, and what a request answers.
        m_permissions.on(QStringLiteral("status"), [this](const ordered_json &arguments) {
            // The map is read at the time of the call, so changes made after construction count. A
            // permission that isn't listed gets an empty string.
            return m_status[arguments.value("permission", "")];
        });
        // Answers come from a map of their own because the same word means different things:
        // "denied" from a status read gives canRequest, while "denied" from a request gives
        // denied.
        m_permissions.on(QStringLiteral("request"), [this](const ordered_json &arguments) {
            return m_answer[arguments.value("permission", "")];
        });
        m_permissions.on(QStringLiteral("serviceStatus"),
                         [](const ordered_json &) { return "enabled"; });
        // An empty list leaves the built-in texts in place; a test that needs server texts scripts
        // this path again.
        m_server.on("GET", "/v2/content/onboard", ScriptedResponse::json(200, R"({"items": []})"));
        m_root->routes.add(QStringLiteral("/NavBottom"),
                           [this](const RouteState &state, QWidget *parent) {
                               // The -1 marks a shell that was not opened with a tab, which keeps
                               // it apart from tab 0.
                               m_shellTab = state.extraOr<int>(-1);
                               return new QWidget(parent);
                           });
    }

    // Null once another kind of page is on top, so next(), title() and body() may be called only
    // while the slides are showing.
    OnboardingPage *onboarding() const { return page<OnboardingPage>(); }
    // Opens the page and lets its first reads end.
    void openWith(std::any extra)
    {
        m_root->open(QStringLiteral("/OnboardingPage"), std::move(extra));
        // Waits for the request before the running tasks, as a count of zero could also mean that
        // the reads haven't begun. A failed assertion here leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(
            waitUntil([&] { return m_server.requestCount("GET", "/v2/content/onboard") == 1; }));
        ASSERT_TRUE(waitUntil([] { return launchedRunning() == 0; }));
    }
    void next() { QTest::mouseClick(onboarding()->nextButton(), Qt::LeftButton); }
    // Status reads are recorded in the same list of calls, so the method name is compared too.
    // Each match adds true, that is 1.
    std::size_t requests(const char *permission) const
    {
        std::size_t count = 0;
        for (const auto &call : m_permissions.calls())
            count +=
                call.method == u"request" && call.arguments.value("permission", "") == permission;
        return count;
    }
    QString title(int index) const { return onboarding()->slide(index)->title()->text(); }
    QString body(int index) const { return onboarding()->slide(index)->body()->text(); }

    FakePlatformChannel m_permissions{QString::fromLatin1(channels::kPermissions)};
    std::map<std::string, std::string> m_status{
        {"location", "denied"}, {"notification", "denied"}, {"camera", "denied"}};
    // Mixed on purpose for the first run: a refused notification request must let the user move on
    // just as a granted one does.
    std::map<std::string, std::string> m_answer{
        {"location", "granted"}, {"notification", "denied"}, {"camera", "granted"}};
    int m_shellTab = -1;
};

TEST_F(OnboardingPageTest, TheFirstRunAsksEachPermissionAndEndsOnSignIn)
{
    // An empty extra gives the default arguments, which stand for the first run.
    openWith({});
    ASSERT_NE(onboarding(), nullptr);
    EXPECT_EQ(onboarding()->args(), OnboardingArgs{});
    // The catalogue numbers run two ahead of the slide index: slide 0 shows text 2 and slide 2
    // shows text 4.
    EXPECT_EQ(title(0), catalogueText("en", "onboardingTitle2"));
    const struct
    {
        const char *permission;
        PermissionSlideState after;
        const char *icon;
    } slides[] = {
        {"location", PermissionSlideState::granted, "check"},
        {"notification", PermissionSlideState::denied, "close"},
        {"camera", PermissionSlideState::granted, "check"},
    };
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(onboarding()->currentIndex(), index);
        EXPECT_EQ(onboarding()->stateAt(index), PermissionSlideState::canRequest);
        EXPECT_TRUE(onboarding()->nextButton()->args().icon.isNull());
        EXPECT_EQ(onboarding()->nextButton()->args().label,
                  catalogueText("en", index < 2 ? "onboardingNext" : "onboardingDone"));
        next();
        // The last press leaves the page, so its slide can't be read afterwards. The camera
        // request is checked below through the recorded calls instead.
        if (index < 2) {
            ASSERT_TRUE(waitUntil([&] { return onboarding()->currentIndex() == index + 1; }));
            EXPECT_EQ(onboarding()->stateAt(index), slides[index].after);
            EXPECT_EQ(requests(slides[index].permission), 1u);
        }
    }
    // The list holds the whole stack, so a single entry shows that the onboarding page was
    // replaced and can't be gone back to.
    ASSERT_TRUE(waitUntil([&] { return locations() == QStringList{"/AuthMethodsPage"}; }));
    EXPECT_EQ(requests("camera"), 1u);
    EXPECT_TRUE(m_storage.getIsOnboarded());
    EXPECT_EQ(m_gateRuns, 0);
    // Remembered across a sign-out: the next start skips the role page and this one.
    m_storage.clear();
    EXPECT_TRUE(m_storage.getIsOnboarded());
}

TEST_F(OnboardingPageTest, AGrantedOrRefusedPermissionIsNotAskedAgain)
{
    m_status = {
        {"location", "limited"}, {"notification", "permanentlyDenied"}, {"camera", "granted"}};
    // An extra of the wrong type must not stop the page: it still shows its slides and ends on
    // sign-in, as the first run does.
    openWith(QStringLiteral("not the page's argument"));
    EXPECT_EQ(onboarding()->stateAt(0), PermissionSlideState::granted);
    EXPECT_EQ(onboarding()->stateAt(1), PermissionSlideState::denied);
    EXPECT_EQ(onboarding()->stateAt(2), PermissionSlideState::granted);
    EXPECT_EQ(onboarding()->nextButton()->args().icon.name, u"check");
    // From the keyboard, with the focus showing.
    onboarding()->activateWindow();
    onboarding()->nextButton()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(onboarding()->nextButton()->showsFocusRing());
    QTest::keyClick(onboarding()->nextButton(), Qt::Key_Return);
    // No wait is needed, since a permission that is already settled starts no request.
    EXPECT_EQ(onboarding()->currentIndex(), 1) << "moves on at once";
    EXPECT_EQ(onboarding()->nextButton()->args().icon.name, u"close");
    next();
    EXPECT_EQ(onboarding()->nextButton()->args().icon.name, u"check");
    EXPECT_EQ(onboarding()->nextButton()->args().label, catalogueText("en", "onboardingDone"));
    next();
    EXPECT_EQ(locations(), QStringList{"/AuthMethodsPage"});
    EXPECT_EQ(m_permissions.callCount(QStringLiteral("request")), 0u);
}

TEST_F(OnboardingPageTest, ARequestWithoutAnAnswerIn8SecondsIsRefusedAndTheTapMovesOn)
{
    engine::Messenger &messenger = engine::Messenger::current();
    const QString channel = QString::fromLatin1(channels::kPermissions);
    auto prompts = std::make_shared<int>(0);
    // Takes the channel over from the fixture's scripted service, because this test needs an
    // answer that stays open while the clock moves.
    messenger.setHandler(engine::ChannelSide::Platform, channel,
                         [prompts](QString method, ordered_json) -> QCoro::Task<ordered_json> {
                             // Status reads answer "denied", which leaves the slide able to ask,
                             // so the first press opens the prompt.
                             if (method != u"request")
                                 co_return ordered_json("denied");
                             // Counted before the coroutine suspends: captures live in the lambda
                             // object and not in the coroutine's frame, so nothing captured is
                             // read after the co_await.
                             ++*prompts;
                             // The prompt stays open a minute.
                             co_await Clock::current().sleep(60s);
                             co_return ordered_json("granted");
                         });
    openWith({});
    next();
    // The request must be running before the clock is moved, or the time advanced below would not
    // count against its limit.
    ASSERT_TRUE(waitUntil([&] { return *prompts == 1; }));
    EXPECT_TRUE(onboarding()->busy());
    next();  // ignored while the request runs
    // Stops one millisecond short of the limit: 7999 ms must leave the slide in place, and the
    // next 1 ms makes the 8000 that end the wait. Settling in between lets a limit that fired too
    // early show itself.
    m_clock.advance(7999ms);
    AppRootStandIn::settle();
    EXPECT_EQ(onboarding()->currentIndex(), 0);
    m_clock.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return onboarding()->currentIndex() == 1; }));
    EXPECT_EQ(onboarding()->stateAt(0), PermissionSlideState::denied);
    EXPECT_FALSE(onboarding()->busy());
    // Still one prompt, so the second press neither asked again nor was kept for later.
    EXPECT_EQ(*prompts, 1);
    // The late answer changes nothing.
    m_clock.advance(60s);
    AppRootStandIn::settle();
    EXPECT_EQ(onboarding()->stateAt(0), PermissionSlideState::denied);
    // An empty handler takes the lambda off the channel before the test ends.
    messenger.setHandler(engine::ChannelSide::Platform, channel, {});
}

// Customer and administrator share one set of texts, while merchant and agent have their own. The
// texts are read straight after opening, without waiting for the server, so they must be in place
// as soon as the page is built.
TEST_F(OnboardingPageTest, EachRoleSeesItsSlides)
{
    const struct
    {
        const char *name;
        UserType role;
        const char *titles[3];
        const char *bodies[3];
    } cases[] = {
        {"customer",
         UserType::customer,
         {"onboardingTitle2", "onboardingTitle3", "onboardingTitle4"},
         {"onboardingBody2", "onboardingBody3", "onboardingBody4"}},
        {"administrator",
         UserType::admin,
         {"onboardingTitle2", "onboardingTitle3", "onboardingTitle4"},
         {"onboardingBody2", "onboardingBody3", "onboardingBody4"}},
        {"merchant",
         UserType::business,
         {"merchantOnboardingTitle2", "merchantOnboardingTitle3", "merchantOnboardingTitle4"},
         {"merchantOnboardingBody2", "merchantOnboardingBody3", "merchantOnboardingBody4"}},
        {"agent",
         UserType::member,
         {"agentOnboardingTitle2", "agentOnboardingTitle3", "agentOnboardingTitle4"},
         {"agentOnboardingBody2", "agentOnboardingBody3", "agentOnboardingBody4"}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        m_root->open(QStringLiteral("/OnboardingPage"), OnboardingArgs{.role = row.role});
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(title(index), catalogueText("en", row.titles[index]));
            EXPECT_EQ(body(index), catalogueText("en", row.bodies[index]));
        }
    }
}

TEST_F(OnboardingPageTest, TheServersSlidesReplaceTheTextsOfTheirPosition)
{
    // A sortOrder of 1 to 3 names the slide one index lower, so 2 changes slide 1 and 3 changes
    // slide 2. The entries at 0 and 4 match no slide and are dropped, and of the two entries at 2
    // the first wins.
    m_server.on("GET", "/v2/content/onboard", ScriptedResponse::json(200, R"({"items": [
        {"sortOrder": 0, "bodyEn": "zero", "payload": {"headline": "Zero"}},
        {"sortOrder": 4, "bodyEn": "four", "payload": {"headline": "Four"}},
        {"sortOrder": 2, "bodyEn": "", "bodyNe": "नेपाली पाठ", "payload": {"headline": "Fresh"}},
        {"sortOrder": 2, "bodyEn": "second of two", "payload": {"headline": "Later"}},
        {"sortOrder": 3, "bodyEn": "camera text", "payload": {"headline": "   "}}]})"));
    openWith({});
    // Headline and body are taken separately. Slide 0 has no entry and keeps both built-in texts,
    // slide 1 shows its empty English body as it is, and slide 2 keeps the built-in title because
    // its headline is blank.
    const struct
    {
        QString title;
        QString body;
    } english[] = {
        {catalogueText("en", "onboardingTitle2"), catalogueText("en", "onboardingBody2")},
        {QStringLiteral("Fresh"), QString()},
        {catalogueText("en", "onboardingTitle4"), QStringLiteral("camera text")},
    };
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(title(index), english[index].title);
        EXPECT_EQ(body(index), english[index].body);
    }
    m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    EXPECT_EQ(title(1), u"Fresh") << "the headline reads the same in both languages";
    // The server's Nepali text replaces the empty English one. Slide 2 was sent without a Nepali
    // body, so it goes on showing the English text.
    EXPECT_EQ(body(1), u"नेपाली पाठ");
    EXPECT_EQ(title(0), catalogueText("ne", "onboardingTitle2"));
    EXPECT_EQ(body(2), u"camera text");
    EXPECT_EQ(onboarding()->nextButton()->args().label, catalogueText("ne", "onboardingNext"));
}

TEST_F(OnboardingPageTest, AFailedContentRequestKeepsTheBuiltInSlides)
{
    // Both answers come with status 200, so what fails is reading them: the first is valid JSON
    // with a string where a number belongs, the second isn't JSON at all.
    for (const char *answer : {R"({"items": [{"sortOrder": "2"}]})", "not json"}) {
        SCOPED_TRACE(answer);
        // The wait below expects exactly one request, so the one from the previous round has to be
        // forgotten first.
        m_server.clearRequests();
        m_clock.advance(301s);  // past the answer cache
        m_server.on("GET", "/v2/content/onboard", ScriptedResponse::json(200, answer));
        m_root->open(QStringLiteral("/OnboardingPage"), OnboardingArgs{.role = UserType::member});
        ASSERT_TRUE(
            waitUntil([&] { return m_server.requestCount("GET", "/v2/content/onboard") == 1; }));
        ASSERT_TRUE(waitUntil([] { return launchedRunning() == 0; }));
        EXPECT_EQ(title(1), catalogueText("en", "agentOnboardingTitle3"));
    }
}

// A role switch differs from the first run at its end: the new role is activated, then the legal
// gate is asked. If the gate takes over, its page is the landing place and the shell stays
// unopened; otherwise the shell opens on tab 0.
TEST_F(OnboardingPageTest, TheEndOfASwitchActivatesTheRoleThenTheGateOrTheShell)
{
    const struct
    {
        const char *name;
        bool legalPending;
        QStringList landing;
        int tab;
    } cases[] = {
        {"nothing pending", false, {"/NavBottom"}, 0},
        {"a pending legal document", true, {"/LegalAcceptancePage"}, -1},
    };
    // With everything granted, no press starts a request, so the three taps below can follow one
    // another without waiting.
    m_status = {{"location", "granted"}, {"notification", "granted"}, {"camera", "granted"}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Signs in again in each round, since the round before left the customer role active.
        // Starting from member makes the switch visible.
        signInAs(
            R"({"user": {"id": "u2"}, "memberships": [{"dealerId": "d1", "role": "delivery"}]})");
        ASSERT_EQ(m_profile.userType(), UserType::member);
        m_legalPending = row.legalPending;
        // The first round leaves 0 here, which would fail the second round's check that the shell
        // was not opened.
        m_shellTab = -1;
        // Puts a page beneath the slides, so the single landing entry expected below proves that
        // both were removed.
        m_root->open(QStringLiteral("/RolePage"));
        m_root->navigator->push(QStringLiteral("/OnboardingPage"),
                                OnboardingArgs{.role = UserType::customer,
                                               .switching = true,
                                               .dealerId = QStringLiteral("")});
        AppRootStandIn::settle();
        for (int tap = 0; tap < 3; ++tap)
            next();
        // Activating the role and running the gate may end after the last tap has returned, so the
        // landing is waited for.
        ASSERT_TRUE(waitUntil([&] { return locations() == row.landing; }));
        EXPECT_EQ(m_profile.userType(), UserType::customer) << "already active";
        EXPECT_EQ(m_profile.isLinkedTo(), u"");
        EXPECT_EQ(m_shellTab, row.tab);
        EXPECT_FALSE(m_storage.getIsOnboarded()) << "only the first run marks it";
    }
    // One run for each of the two rounds: the gate is asked even when nothing is pending.
    EXPECT_EQ(m_gateRuns, 2);
}

}  // namespace
}  // namespace vorna::test
