// The shell's small process-wide services: usage reports and the navigator's observer,
// the lifecycle overlay and the order-change signal.
#include "core/analytics/analytics_helper.h"
#include "core/analytics/analytics_route_observer.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/notifications/order_change_signal.h"
#include "core/widget/kit/app_lifecycle_overlay.h"

#include "run_task.h"

#include <QGraphicsBlurEffect>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

// Exercises small process-wide helpers through what they expose: the screen name taken from a
// route, the signals a navigator emits, the filter on report parameters, the blur over a page
// whose window is inactive, and a change counter with listeners. The overlay tests share a fixture
// that starts from a shown, active window and moves it with hand-sent events. The counter outlives
// a single test, so its test measures from the value it finds. Tasks are run to their end with
// runTask.
TEST(AnalyticsRouteObserverTest, ReportsTheRouteNameUpToItsQuery)
{
    // The name ends at the first question mark, so "/Search?q=a?b" gives "/Search". With nothing
    // before the query there is no name, and the result is nullopt, not an empty string.
    const std::pair<const char *, std::optional<QString>> cases[] = {
        {"/OrderDetailPage?id=o1&tab=items", QStringLiteral("/OrderDetailPage")},
        {"/HomePage", QStringLiteral("/HomePage")},
        {"/Search?q=a?b", QStringLiteral("/Search")},
        {"?id=o1", std::nullopt},
        {"", std::nullopt},
    };
    // The inner parentheses are needed: without them the line would declare a function. The table
    // can stay empty because the observer's methods are called directly.
    VornaNavigator navigator((RouteTable()));
    AnalyticsRouteObserver observer(&navigator);
    for (const auto &[name, screen] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AnalyticsRouteObserver::screenNameFromRoute(QString::fromLatin1(name)), screen);
        EXPECT_EQ(observer.didReplace(QString::fromLatin1(name)), screen);
    }
    // A pop reports the route that shows again, or the popped one when none is known;
    // popping back to an unnamed route reports nothing.
    EXPECT_EQ(observer.didPop(QStringLiteral("/B?x=1"), QStringLiteral("/A?y=2")), u"/A");
    EXPECT_EQ(observer.didPop(QStringLiteral("/B?x=1"), std::nullopt), u"/B");
    // An empty previous route is known but unnamed, unlike nullopt, so the result does not fall
    // back to "/B".
    EXPECT_EQ(observer.didPop(QStringLiteral("/B"), QString()), std::nullopt);
    EXPECT_EQ(AnalyticsRouteObserver::breadcrumbText(QStringLiteral("pop"), QStringLiteral("/A")),
              u"nav pop /A");
}

// Both go and replace emit replaced, which gives two signals for the four calls below; the push in
// between adds none.
TEST(AnalyticsRouteObserverTest, TheNavigatorTellsOfReplacesAndPopsButNotOfPushes)
{
    RouteTable routes;
    for (const char *path : {"/A", "/B", "/C"})
        routes.add(QString::fromLatin1(path),
                   [](const RouteState &, QWidget *parent) { return new QWidget(parent); });
    VornaNavigator navigator(routes);
    QSignalSpy replaced(&navigator, &VornaNavigator::replaced);
    QSignalSpy popped(&navigator, &VornaNavigator::popped);
    navigator.go(QStringLiteral("/A?from=link"));
    // The task of the push is kept and run only at the end, after the pop.
    auto pushed = navigator.push(QStringLiteral("/B"));
    navigator.replace(QStringLiteral("/C"));
    navigator.pop();
    ASSERT_EQ(replaced.size(), 2);
    EXPECT_EQ(replaced.at(0).at(0).toString(), u"/A?from=link");
    EXPECT_EQ(replaced.at(1).at(0).toString(), u"/C");
    ASSERT_EQ(popped.size(), 1);
    EXPECT_EQ(popped.at(0).at(0).toString(), u"/C");
    // The replace put "/C" in the place of "/B", so the pop uncovers the first route, reported
    // with its query intact.
    EXPECT_EQ(popped.at(0).at(1).toString(), u"/A?from=link");
    runTask(std::move(pushed));
}

TEST(AnalyticsHelperTest, LeavesOutParametersWithoutAValue)
{
    // What drops a parameter is an invalid QVariant, not a false value: payment_method goes, while
    // redeemed_points stays with false.
    const QVariantMap parameters = {{QStringLiteral("lines"), 2},
                                    {QStringLiteral("payment_method"), QVariant()},
                                    {QStringLiteral("currency"), QStringLiteral("NPR")},
                                    {QStringLiteral("redeemed_points"), false}};
    const QVariantMap present = {{QStringLiteral("lines"), 2},
                                 {QStringLiteral("currency"), QStringLiteral("NPR")},
                                 {QStringLiteral("redeemed_points"), false}};
    EXPECT_EQ(AnalyticsHelper::presentParameters(parameters), present);
    // Every report ends without effect and never throws.
    runTask(
        AnalyticsHelper::logEvent(QString::fromLatin1(AnalyticsHelper::kOrderCreated), parameters));
    runTask(AnalyticsHelper::logScreenView(QString()));
    runTask(AnalyticsHelper::setUserContext(QStringLiteral("u1"), QStringLiteral("customer"),
                                            QStringLiteral("ne")));
    runTask(AnalyticsHelper::setCollectionEnabled());
}

class AppLifecycleOverlayTest : public testing::Test
{
protected:
    AppLifecycleOverlayTest()
        : m_page(new QWidget)
        , m_overlay(new AppLifecycleOverlay(m_page, &m_window))
    {
        m_window.resize(360, 640);
        m_overlay->resize(360, 640);
        m_window.show();
        // Sent by hand so that the starting state does not depend on the platform giving the
        // window focus.
        send(QEvent::WindowActivate);
    }
    void send(QEvent::Type type)
    {
        // sendEvent delivers before it returns, so a test can check the overlay right after this
        // call.
        QEvent event(type);
        QCoreApplication::sendEvent(&m_window, &event);
    }
    bool blurred() const
    {
        // The cast gives null both for no effect and for an effect of another kind, so either
        // counts as not blurred.
        return qobject_cast<QGraphicsBlurEffect *>(m_page->graphicsEffect()) != nullptr;
    }

    // Declared before the overlay because members are built in this order and the overlay's
    // constructor takes the window's address.
    QWidget m_window;
    QWidget *m_page;
    AppLifecycleOverlay *m_overlay;
};

TEST_F(AppLifecycleOverlayTest, AnotherWindowInFrontBlursThePageUntilItComesBack)
{
    EXPECT_FALSE(m_overlay->isObscured());
    EXPECT_FALSE(blurred());
    send(QEvent::WindowDeactivate);
    EXPECT_TRUE(m_overlay->isObscured());
    EXPECT_TRUE(blurred());
    EXPECT_EQ(QColor(m_window.grab().toImage().pixel(10, 10)), QColor(238, 238, 238))
        << "the veil over a white page";
    EXPECT_NEAR(qobject_cast<QGraphicsBlurEffect *>(m_page->graphicsEffect())->blurRadius(), 24,
                0.01);
    send(QEvent::WindowActivate);
    EXPECT_FALSE(m_overlay->isObscured());
    EXPECT_FALSE(blurred());
}

TEST_F(AppLifecycleOverlayTest, AMinimisedWindowIsObscuredAndClearWhenRestored)
{
    m_window.setWindowState(Qt::WindowMinimized);
    // The state change may reach the window through the event queue, so pending events are run
    // before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_overlay->isObscured());
    m_window.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    send(QEvent::WindowActivate);
    EXPECT_FALSE(m_overlay->isObscured());
    EXPECT_FALSE(blurred());
    // Hidden counts as paused too.
    m_window.hide();
    EXPECT_TRUE(m_overlay->isObscured());
    m_window.show();
    send(QEvent::WindowActivate);
    EXPECT_FALSE(m_overlay->isObscured());
}

// No activation is sent here: hiding and showing the overlay is by itself enough to clear the
// blur.
TEST_F(AppLifecycleOverlayTest, APageShownAgainStartsClear)
{
    send(QEvent::WindowDeactivate);
    m_overlay->hide();
    m_overlay->show();
    EXPECT_FALSE(m_overlay->isObscured());
    EXPECT_FALSE(blurred());
}

TEST(OrderChangeSignalTest, EachNotifyReachesEveryListenerInTurn)
{
    const int before = OrderChangeSignal::tick().value();
    // Declared before the subscriptions, whose callbacks write to it by reference, so that it is
    // destroyed after them.
    QStringList heard;
    Subscription detail =
        OrderChangeSignal::tick().listen([&](int) { heard << QStringLiteral("detail"); });
    Subscription desk =
        OrderChangeSignal::tick().listen([&](int) { heard << QStringLiteral("desk"); });
    OrderChangeSignal::notify();
    OrderChangeSignal::notify();
    EXPECT_EQ(OrderChangeSignal::tick().value(), before + 2);
    EXPECT_EQ(heard, QStringList({"detail", "desk", "detail", "desk"}));
    // A screen that is gone hears nothing.
    desk = {};
    OrderChangeSignal::notify();
    // Four entries from the first two notifies, plus one "detail" from the third.
    EXPECT_EQ(heard.size(), 5);
}

}  // namespace
}  // namespace vorna::test
