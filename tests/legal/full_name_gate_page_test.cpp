// The full-name gate end to end: the real gate, page and account repository under the
// root's stand-in, against the fake server.
#include "features/auth/api/name_gate_checker.h"
#include "features/auth/presentation/full_name_gate_page.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"

#include "app_fixture.h"
#include "legal_root_stand_in.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using namespace std::chrono_literals;

constexpr const char *kProfilePath = "/v2/me/profile";

// Pastes onboarding into the document as raw JSON, so it has to be a complete JSON value by
// itself: "{}" gives {"user": {"id": "u1", "name": ""}, "onboarding": {}}.
MeResponseModel accountWith(const char *onboarding)
{
    const QByteArray json =
        QByteArray(R"({"user": {"id": "u1", "name": ""}, "onboarding": )") + onboarding + "}";
    return MeResponseModel::fromMap(ordered_json::parse(json.toStdString()));
}

class FullNameGatePageTest : public AppFixture
{
protected:
    FullNameGatePageTest()
    {
        // The expiry is counted from the fixture's clock, not the machine's, which puts it one
        // hour ahead in the test's own time.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        // The profile starts without a name, so a later "R" can only come from a save and a name
        // that is still empty shows that nothing was stored.
        m_root.profile.emitFromLogin(QString(), QStringLiteral("9800000000"),
                                     accountWith(R"({"hasName": false})"));
        m_root.root.navigator->go(QStringLiteral("/ProbePage"));
        m_root.root.window.show();
        AppRootStandIn::settle();
    }

    // Runs the event loop in slices of up to 10 ms, timed by real time and not the fake clock. A
    // timeout is not a failure here: it returns false, and the caller has to assert on it. The
    // condition is tried once more at the end, so one met in the last slice still counts.
    static bool pumpUntil(const std::function<bool()> &done, int ms = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    FullNameGatePage *openPage()
    {
        // An ASSERT cannot be used in a function that returns a value, so a gate that stays shut
        // ends in a null page, which the tests check before they go on.
        EXPECT_TRUE(NameGateChecker::check(m_root.root.probe(), accountWith("{}")));
        pumpUntil([&] { return m_root.top<FullNameGatePage>() != nullptr; });
        return m_root.top<FullNameGatePage>();
    }
    // The selection makes the new text replace the old. An empty text sends no keys and leaves the
    // field as it was, so the empty name is tried first, on a freshly opened page.
    void type(FullNameGatePage *page, const QString &text)
    {
        auto *editor = page->nameField()->findChild<QLineEdit *>();
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }

    LegalRootStandIn m_root;
};

TEST_F(FullNameGatePageTest, TheGateAsksOnlyWhenTheServerSaysTheAccountHasNoName)
{
    // Only the JSON boolean true counts as having a name. The string "true", the number 1 and a
    // missing field all make the gate ask.
    const std::pair<const char *, bool> cases[] = {
        {R"({"hasName": true})", false},
        {R"({"hasName": "true"})", true},
        {R"({"hasName": 1})", true},
        {R"({})", true},
    };
    for (const auto &[onboarding, asks] : cases) {
        SCOPED_TRACE(onboarding);
        // Returning to the probe page drops the gate page of the case before, so the stack holds
        // one route before the check and two if the gate asks.
        m_root.root.navigator->go(QStringLiteral("/ProbePage"));
        AppRootStandIn::settle();
        EXPECT_EQ(NameGateChecker::check(m_root.root.probe(), accountWith(onboarding)), asks);
        AppRootStandIn::settle();
        EXPECT_EQ(m_root.stack().size(), asks ? 2 : 1);
        EXPECT_EQ(m_root.top<FullNameGatePage>() != nullptr, asks);
    }
    // Without a widget to navigate from, the gate answers false even for an account that has no
    // name.
    EXPECT_FALSE(NameGateChecker::check(nullptr, accountWith("{}")));
    // Without the account document the route goes back to the start.
    m_root.root.navigator->go(QStringLiteral("/FullNameGatePage"));
    AppRootStandIn::settle();
    EXPECT_EQ(m_root.top<FullNameGatePage>(), nullptr);
}

TEST_F(FullNameGatePageTest, ABlankNameIsRefusedHereAndATrimmedOneIsSavedAndKept)
{
    m_server.on("PATCH", kProfilePath, ScriptedResponse::json(200, "{}"));
    FullNameGatePage *page = openPage();
    ASSERT_NE(page, nullptr);
    for (const QString &blank : {QString(), QStringLiteral("   ")}) {
        type(page, blank);
        QTest::mouseClick(page->continueButton(), Qt::LeftButton);
        AppRootStandIn::settle();
        EXPECT_EQ(page->error(), u"Enter your full name.");
        EXPECT_EQ(m_server.requestCount("PATCH", kProfilePath), 0);
    }
    // An edit clears the error.
    type(page, QStringLiteral("  R "));
    EXPECT_TRUE(page->error().isEmpty());
    QTest::mouseClick(page->continueButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return m_root.stack() == QStringList{"/NavBottom"}; }));
    EXPECT_EQ(m_root.shellTab(), 0);
    ASSERT_EQ(m_server.requestCount("PATCH", kProfilePath), 1);
    // The typed "  R " is sent as "R", and the PATCH is the last request the server has seen.
    EXPECT_EQ(ordered_json::parse(m_server.requests().back().body), ordered_json({{"name", "R"}}));
    EXPECT_EQ(m_root.profile.name(), u"R");
}

TEST_F(FullNameGatePageTest, AFailedSaveKeepsTheNameAndWhileSavingNeitherButtonActs)
{
    ScriptedResponse refused = ScriptedResponse::json(500, R"({"error": {"code": "unknown"}})");
    // The delay holds the save open long enough for the clicks below to land while the page is
    // still saving.
    refused.delay = 200ms;
    m_server.on("PATCH", kProfilePath, refused);
    FullNameGatePage *page = openPage();
    ASSERT_NE(page, nullptr);
    type(page, QStringLiteral("Sita Sharma"));
    QTest::mouseClick(page->continueButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return page->isSaving(); }));
    EXPECT_TRUE(page->continueButton()->args().busy);
    EXPECT_TRUE(page->skipButton()->args().disabled);
    QTest::mouseClick(page->continueButton(), Qt::LeftButton);
    QTest::mouseClick(page->skipButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return !page->isSaving(); }));
    // One request after two clicks on Continue shows that the second click was dropped and not
    // queued.
    EXPECT_EQ(m_server.requestCount("PATCH", kProfilePath), 1);
    EXPECT_EQ(page->error(), u"Could not save. Nothing was changed.");
    EXPECT_EQ(page->nameField()->text(), u"Sita Sharma");
    EXPECT_EQ(m_root.top<FullNameGatePage>(), page);
    EXPECT_TRUE(m_root.profile.name().isEmpty());
}

TEST_F(FullNameGatePageTest, SkipOpensTheShellAndSavesNothing)
{
    FullNameGatePage *page = openPage();
    ASSERT_NE(page, nullptr);
    // A name is typed before Skip, so the missing request shows that skipping discards it.
    type(page, QStringLiteral("Ram"));
    QTest::mouseClick(page->skipButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return m_root.stack() == QStringList{"/NavBottom"}; }));
    EXPECT_EQ(m_root.shellTab(), 0);
    EXPECT_EQ(m_server.requestCount("PATCH", kProfilePath), 0);
}

}  // namespace
}  // namespace vorna::test
