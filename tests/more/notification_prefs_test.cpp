// The notification preferences: the first read, saves one at a time with the newest set,
// the rollback to what the server confirmed, Retry, and the dealer's billing switch.

#include "features/more/presentation/notification_prefs_page.h"

#include "core/frame/save_status_bar.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/lists/read_state_view.h"

#include "app_fixture.h"
#include "more_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using namespace std::chrono_literals;

// The scripted answers and the filter in patches() share this path, so a request counted there is
// one the script could answer.
constexpr const char *kPrefsPath = "/v2/me/notification-prefs";

// Wraps a set in the envelope the server answers with: {"orderStatus": false} becomes
// {"notificationPrefs": {"orderStatus": false}}. The set may be partial, as it is in the cases
// below.
QByteArray answerWith(const ordered_json &prefs)
{
    return QByteArray::fromStdString(ordered_json({{"notificationPrefs", prefs}}).dump());
}

class NotificationPrefsTest : public AppFixture
{
protected:
    NotificationPrefsTest()
    {
        // The token expires 3600 s after the fixture clock's present time, not the machine's.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("r1"));
    }

    // Turns the event loop in slices of up to 10 ms until the condition holds or ms of real time
    // have passed; m_clock plays no part. The condition is asked once more at the end, so one met
    // in the last slice still counts.
    static bool pumpUntil(const std::function<bool()> &done, int ms = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    // The identity goes out before the page opens, so the page is built for that role. Returns
    // null if another page came out on top. The wait for the first read is not checked: after 3 s
    // the page is returned even if it still loads.
    NotificationPrefsPage *open(UserType role = UserType::customer)
    {
        m_stand.profile.emit(moreIdentity(role, role));
        m_stand.root.open(QStringLiteral("/NotificationPrefsPage"));
        auto *page = m_stand.top<NotificationPrefsPage>();
        if (page)
            pumpUntil([page] { return !page->cubit().state().loading; });
        return page;
    }
    // The bodies of the saves that reached the server, in order of arrival, so the size tells how
    // many were sent.
    std::vector<ordered_json> patches() const
    {
        std::vector<ordered_json> bodies;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == "PATCH" && request.path == kPrefsPath)
                bodies.push_back(ordered_json::parse(request.body));
        }
        return bodies;
    }
    static void flip(NotificationPrefsPage *page, const char *field)
    {
        QTest::mouseClick(page->switchOf(QString::fromLatin1(field)), Qt::LeftButton);
    }

    // Built before the constructor signs in and destroyed before the AppFixture base, so its pages
    // go while the scripted server and the clock still exist.
    MoreRootStandIn m_stand;
};

TEST_F(NotificationPrefsTest, AChangeMadeWhileASaveRunsLeavesAfterItsAnswerWithBoth)
{
    m_server.on("GET", "/v2/me", ScriptedResponse::json(200, R"({"user": {"id": "u1"}})"));
    ScriptedResponse first = ScriptedResponse::json(
        200, answerWith({{"orderStatus", false}}));
    // Holds the first answer back long enough for the second flip to happen while the save is in
    // flight.
    first.delay = 300ms;
    m_server.onSequence("PATCH", kPrefsPath,
                        {first, ScriptedResponse::json(
                                    200, answerWith({{"orderStatus", false}, {"promotions", false}}))});
    NotificationPrefsPage *page = open();
    ASSERT_NE(page, nullptr);
    // The read answered without any preferences, so a switch that is on here shows the default.
    ASSERT_TRUE(page->switchOf("orderStatus")->value());
    EXPECT_FALSE(page->rowOf("billing")->isVisibleTo(page));

    flip(page, "orderStatus");
    // The second flip has to come after the first request is recorded, or it would not fall within
    // a running save.
    ASSERT_TRUE(pumpUntil([&] { return patches().size() == 1; }));
    flip(page, "promotions");
    EXPECT_FALSE(page->switchOf("promotions")->value());
    AppRootStandIn::settle();
    // The switch has already moved, but its save waits for the first answer.
    EXPECT_EQ(patches().size(), 1u);
    ASSERT_TRUE(pumpUntil([&] { return patches().size() == 2; }));
    const std::vector<ordered_json> sent = patches();
    EXPECT_EQ(sent[0]["orderStatus"], false);
    // Each save carries the whole set as it stood when it left: the first still has promotions on,
    // the second has both changes.
    EXPECT_EQ(sent[0]["promotions"], true);
    EXPECT_EQ(sent[1]["orderStatus"], false);
    EXPECT_EQ(sent[1]["promotions"], false);
    for (const ordered_json &body : sent) {
        // The billing row is hidden from a customer, yet its value is sent, as are the untouched
        // quiet hours and channels.
        EXPECT_TRUE(body.contains("billing"));
        EXPECT_EQ(body["quietHours"], ordered_json({{"enabled", false}, {"start", "22:00"},
                                                    {"end", "07:00"}}));
        EXPECT_EQ(body["channels"], ordered_json({{"email", true}}));
    }
    ASSERT_TRUE(pumpUntil(
        [&] { return page->cubit().state().saveStatus == SaveStatus::idle; }));
    // Two requests were answered, but the count rises once for the run of saves.
    EXPECT_EQ(page->cubit().state().savedCount, 1);
    EXPECT_FALSE(page->switchOf("promotions")->value());
}

TEST_F(NotificationPrefsTest, AFailedSaveGoesBackToTheConfirmedSetAndRetrySendsTheFailedOne)
{
    m_server.on("GET", "/v2/me", ScriptedResponse::json(200, R"({"user": {"id": "u1"}})"));
    m_server.onSequence("PATCH", kPrefsPath,
                        {ScriptedResponse::json(400, R"({"error": {"code": "invalidInput"}})"),
                         ScriptedResponse::json(200, answerWith({{"priceChange", false}}))});
    NotificationPrefsPage *page = open(UserType::business);
    EXPECT_TRUE(page->rowOf("billing")->isVisibleTo(page));
    flip(page, "priceChange");
    ASSERT_TRUE(pumpUntil(
        [&] { return page->cubit().state().saveStatus == SaveStatus::failed; }));
    // Nothing was confirmed by a save yet, so the rollback goes to the set from the first read,
    // where this switch is on.
    EXPECT_TRUE(page->switchOf("priceChange")->value());
    EXPECT_EQ(page->cubit().state().saveError, u"invalidInput");
    ASSERT_TRUE(page->cubit().state().pendingRetry.has_value());
    // The refused set is kept apart from the shown one: the switch is on again while the set to
    // retry still has it off.
    EXPECT_FALSE(page->cubit().state().pendingRetry->priceChange);

    // No new click is needed; the kept set is sent as it is and the second scripted answer
    // confirms it.
    page->cubit().retry();
    ASSERT_TRUE(pumpUntil([&] { return page->cubit().state().saveStatus == SaveStatus::idle; }));
    EXPECT_FALSE(page->switchOf("priceChange")->value());
    EXPECT_FALSE(page->cubit().state().pendingRetry.has_value());
    EXPECT_EQ(patches().size(), 2u);
}

TEST_F(NotificationPrefsTest, AFailedFirstReadShowsTheErrorCardAndRetryReadsAgain)
{
    // Answers are used up in order: the first read gets the 500, the next one the user.
    m_server.onSequence("GET", "/v2/me",
                        {ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"),
                         ScriptedResponse::json(200, R"({"user": {"id": "u1"}})")});
    NotificationPrefsPage *page = open();
    ASSERT_NE(page, nullptr);
    auto *state = page->findChild<ReadStateView *>();
    ASSERT_TRUE(pumpUntil([&] { return state->error().has_value(); }));
    // Asks the cubit itself to read again, which takes the second scripted answer and clears the
    // error.
    page->cubit().load();
    ASSERT_TRUE(pumpUntil([&] { return page->cubit().state().prefs.has_value(); }));
    EXPECT_FALSE(state->error().has_value());
}

}  // namespace
}  // namespace vorna::test
