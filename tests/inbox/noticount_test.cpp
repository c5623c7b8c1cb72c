// The unread count and the bell that shows it.
#include "core/navigation/nav_bottom.h"
#include "core/notifications/header_bell.h"
#include "core/notifications/noticount_cubit.h"
#include "core/notifications/notification_bell_button.h"
#include "core/notifications/notification_bell_label.h"

#include "core/utils/json_file_store.h"
#include "l10n/localizations_scope.h"

#include "app_fixture.h"
#include "inbox_root.h"
#include "run_task.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using CountStatus = NoticountState::Status;

class NoticountTest : public AppFixture
{
protected:
    std::unique_ptr<NoticountCubit> makeCubit()
    {
        return std::make_unique<NoticountCubit>(NoticountRepository(), &m_connectivity,
                                                &m_stateStore);
    }
};

TEST_F(NoticountTest, TheCountIsAnIntegerOfTheAnswerAndAnythingElseIsTheErrorWithNoBadge)
{
    const struct
    {
        const char *name;
        int status;
        QByteArray body;
        CountStatus state;
        int count;
    } cases[] = {
        {"three", 200, R"({"unreadCount":3})", CountStatus::success, 3},
        {"none", 200, R"({"unreadCount":0})", CountStatus::success, 0},
        {"a text count", 200, R"({"unreadCount":"3"})", CountStatus::error, 0},
        {"a real count", 200, R"({"unreadCount":2.5})", CountStatus::error, 0},
        {"no count", 200, R"({})", CountStatus::error, 0},
        {"not an object", 200, R"([3])", CountStatus::error, 0},
        {"server error", 500, R"({"code":"notificationCountFailed"})", CountStatus::error, 0},
    };
    auto cubit = makeCubit();
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        m_server.on("GET", "/v2/notifications/unread-count",
                    ScriptedResponse::json(testCase.status, testCase.body));
        runTask(cubit->getUnreadNotiCount());
        EXPECT_EQ(cubit->state().status, testCase.state);
        EXPECT_EQ(cubit->state().count(), testCase.count);
    }
}

TEST_F(NoticountTest, OfflineTheLastCountStaysAndOnlyASuccessSurvivesARestartUntilSignOut)
{
    m_server.on("GET", "/v2/notifications/unread-count",
                ScriptedResponse::json(200, R"({"unreadCount":4})"));
    auto cubit = makeCubit();
    runTask(cubit->getUnreadNotiCount());
    m_connectivity.setOnline(false);
    m_server.on("GET", "/v2/notifications/unread-count", ScriptedResponse::json(500, "{}"));
    runTask(cubit->getUnreadNotiCount());
    EXPECT_EQ(cubit->state().count(), 4);

    m_connectivity.setOnline(true);
    runTask(cubit->getUnreadNotiCount());
    EXPECT_EQ(cubit->state().status, CountStatus::error);
    // The error is not stored: a restart shows the last known count.
    EXPECT_EQ(makeCubit()->state().count(), 4);

    cubit->reset();
    EXPECT_EQ(cubit->state().status, CountStatus::initial);
    EXPECT_EQ(makeCubit()->state().status, CountStatus::initial);
}

TEST_F(NoticountTest, TheBellWearsTheCountInTheLanguagesDigitsAndOpensTheInbox)
{
    InboxRoot inbox(&m_connectivity, &m_stateStore);
    inbox.root->open(QStringLiteral("/ProbePage"));
    auto *bell = new NotificationBellButton(inbox.page());
    bell->show();
    EXPECT_EQ(bell->count(), 0);
    EXPECT_EQ(bell->toolTip(), u"Notification");

    m_server.on("GET", "/v2/notifications/unread-count",
                ScriptedResponse::json(200, R"({"unreadCount":27})"));
    runTask(inbox.counts.getUnreadNotiCount());
    EXPECT_EQ(bell->count(), 27);
    EXPECT_EQ(bell->toolTip(), u"Notifications, 27 unread");
    EXPECT_EQ(bell->accessibleName(), bell->toolTip());
    inbox.root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    EXPECT_TRUE(bell->toolTip().contains(u"२७")) << bell->toolTip().toStdString();
    EXPECT_EQ(notificationCountLabel(bell, 27), u"२७");

    // Closing the inbox opened from the bell reads the count again.
    m_server.on("GET", "/v2/notifications", ScriptedResponse::json(200, R"({"items":[]})"));
    m_server.on("GET", "/v2/notifications/unread-count",
                ScriptedResponse::json(200, R"({"unreadCount":0})"));
    bell->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bell, Qt::Key_Space);
    ASSERT_EQ(inbox.locations().back(), u"/NotificationPage");
    inbox.root->navigator->pop();
    ASSERT_TRUE(waitUntil([&] { return bell->count() == 0; }));
    EXPECT_EQ(bell->toolTip(), notificationBellSemanticsLabel(bell, 0));
}

TEST_F(NoticountTest, TheHeaderBellIsOneButtonNamedByTheCountThatRunsItsAction)
{
    InboxRoot inbox(&m_connectivity, &m_stateStore);
    inbox.root->open(QStringLiteral("/ProbePage"));
    int taps = 0;
    auto *bell = new HeaderBell(
        {.onTap = [&taps] { ++taps; }, .background = QColor(255, 255, 255, 31)}, inbox.page());
    bell->show();
    EXPECT_EQ(bell->accessibleName(), u"Notification");
    m_server.on("GET", "/v2/notifications/unread-count",
                ScriptedResponse::json(200, R"({"unreadCount":3})"));
    runTask(inbox.counts.getUnreadNotiCount());
    EXPECT_EQ(bell->count(), 3);
    EXPECT_EQ(bell->accessibleName(), u"Notifications, 3 unread");
    EXPECT_EQ(bell->accessibleRole(), QAccessible::Button);
    QTest::mouseClick(bell, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    // A text count is an error: no badge.
    m_server.on("GET", "/v2/notifications/unread-count",
                ScriptedResponse::json(200, R"({"unreadCount":"3"})"));
    runTask(inbox.counts.getUnreadNotiCount());
    EXPECT_EQ(bell->count(), 0);
    EXPECT_EQ(bell->accessibleName(), u"Notification");
}

TEST_F(NoticountTest, TheHeaderBellTakesNoSpaceWhileTheCounterShellShowsItsChrome)
{
    InboxRoot inbox(&m_connectivity, &m_stateStore);
    inbox.root->open(QStringLiteral("/ProbePage"));
    auto *bell = new HeaderBell({.onTap = [] {}, .background = {}}, inbox.page());
    bell->show();
    const auto widthIs = [&](int width) {
        inbox.root->window.resize(width, 800);
        QApplication::processEvents();
    };
    // Wide with a tab shell: the frame's own bell; narrow or without a shell: this one.
    widthIs(1280);
    NavBottom::activeTab().setValue(0);
    EXPECT_FALSE(bell->isVisible());
    NavBottom::activeTab().setValue(std::nullopt);
    EXPECT_TRUE(bell->isVisible());
    NavBottom::activeTab().setValue(1);
    EXPECT_FALSE(bell->isVisible());
    widthIs(800);
    EXPECT_TRUE(bell->isVisible());
    NavBottom::activeTab().setValue(std::nullopt);
}

}  // namespace
}  // namespace vorna::test
