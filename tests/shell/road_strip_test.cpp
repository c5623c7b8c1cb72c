// The road strip: the figure's place on the loop, its lanes, its clock and reduced motion,
// and where the shells show it.
#include "shell_stand_in.h"

#include "app_fixture.h"
#include "fake_shell_hooks.h"

#include "core/bloc/appearance_change.h"
#include "core/navigation/counter_shell.h"
#include "core/navigation/counter_top_bar.h"
#include "core/navigation/vor_road_position.h"
#include "core/navigation/vorna_road_strip.h"

#include <QTest>

#include <cmath>

namespace vorna::test {
namespace {

TEST(RoadPositionTest, TheFigureFollowsTheStages)
{
    EXPECT_EQ(kVorRoadTotalMs, 27200);
    const auto eased = [](qreal p) { return p * p * (3 - 2 * p); };
    struct Case
    {
        qreal ms;
        VorRoadPosition expected;
    };
    // At 9000 ms the figure is 1300 ms into a 1500 ms walk from 26 to 46: eased(0.8667) is about
    // 0.9514, so x is about 45.03. Times outside the cycle wrap: 27200 gives what 0 gives, -1 what
    // 27199 gives, and three cycles back plus 800 what 800 gives. NaN gives the start place too,
    // but standing still.
    const Case cases[] = {
        {0, {-18, true, VorFigCarry::none, 0}},
        {800, {-6, true, VorFigCarry::none, 0}},
        {2000, {6, false, VorFigCarry::none, 0}},
        {3800, {6, true, VorFigCarry::none, 1}},
        {9000, {26 + 20 * eased(1300.0 / 1500), true, VorFigCarry::shoulder, 2}},
        {11600 + 4200, {78, false, VorFigCarry::bike, 3}},
        {20000 + 1600 + 100, {94, false, VorFigCarry::down, 4}},
        {27199, {120, false, VorFigCarry::none, 5}},
        {27200, {-18, true, VorFigCarry::none, 0}},
        {-1, {120, false, VorFigCarry::none, 5}},
        {-27200 * 3 + 800, {-6, true, VorFigCarry::none, 0}},
        {std::nan(""), {-18, false, VorFigCarry::none, 0}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.ms);
        const VorRoadPosition position = vorRoadPositionAt(testCase.ms);
        EXPECT_NEAR(position.x, testCase.expected.x, 1e-9);
        EXPECT_EQ(position.moving, testCase.expected.moving);
        EXPECT_EQ(position.carry, testCase.expected.carry);
        EXPECT_EQ(position.stage, testCase.expected.stage);
    }
    EXPECT_EQ(vorRoadPositionAt(-1), vorRoadPositionAt(27199));
}

class RoadStripTest : public AppFixture
{
};

TEST_F(RoadStripTest, LanesClockAndReducedMotion)
{
    // The lanes stay between one and two: no orders still give one lane, and five give no more
    // than two.
    for (const auto &[count, lanes] : {std::pair{0, 1}, {1, 1}, {2, 2}, {5, 2}}) {
        VornaRoadStrip strip(count);
        EXPECT_EQ(strip.lanes(), lanes) << count;
    }

    VornaRoadStrip strip(2);
    strip.setReducedMotion(false);
    strip.resize(400, VornaRoadStrip::kHeight);
    strip.show();
    EXPECT_TRUE(strip.isTicking());
    m_clock.advance(std::chrono::milliseconds(9000));
    EXPECT_NEAR(strip.elapsedMs(), 9000, 16);
    // Both lanes are compared at the strip's own elapsed time, not at 9000, so the 16 ms allowed
    // above cannot upset them. The far lane's time is negative here: 9000 - 11424 = -2424, which
    // wraps to 24776.
    EXPECT_EQ(strip.laneAt(0).stage, vorRoadPositionAt(strip.elapsedMs()).stage);
    EXPECT_EQ(strip.laneAt(1), vorRoadPositionAt(strip.elapsedMs() - 27200 * 0.42))
        << "the far figure runs 42 % of a cycle behind";
    // A change of count must not restart the loop: one more second leads from 9000 to 10000, not
    // to 1000.
    strip.setOngoingCount(1);
    m_clock.advance(std::chrono::milliseconds(1000));
    EXPECT_NEAR(strip.elapsedMs(), 10000, 16) << "the timeline goes on";
    const QImage moving = strip.grab().toImage();
    EXPECT_FALSE(moving.isNull());

    strip.setReducedMotion(true);
    notifyAppearanceChanged(&strip);
    EXPECT_FALSE(strip.isTicking());
    // Raising the count while motion is reduced must bring a second lane in the same fixed pose,
    // whatever the clock says and without the far lane's lag.
    strip.setOngoingCount(2);
    for (const int lane : {0, 1})
        EXPECT_EQ(strip.laneAt(lane), (VorRoadPosition{34, false, VorFigCarry::shoulder, 2}));
}

TEST_F(RoadStripTest, TheShellsShowTheStripWhileOrdersAreUnderWay)
{
    struct Case
    {
        const char *name;
        UserType role;
        int ongoing;
        bool shows;
    };
    // The role decides before the count does: three orders show nothing to a dealer or an
    // administrator, while one is enough for a customer.
    const Case cases[] = {
        {"customer with an order", UserType::customer, 1, true},
        {"customer without", UserType::customer, 0, false},
        {"agent with two", UserType::member, 2, true},
        {"dealer", UserType::business, 3, false},
        {"administrator", UserType::admin, 3, false},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ShellStandIn stand(&m_connectivity);
        test::FakeShellHooks services({.role = testCase.role, .ongoingOrders = testCase.ongoing});
        services.provideTo(&stand.root.window);
        auto *frame = new CounterShell(stand.root.navigator, &stand.root.window);
        stand.root.window.layout()->addWidget(frame);
        NavBottom *shell = stand.open();
        EXPECT_EQ(shell->roadStrip() != nullptr, testCase.shows);
        stand.root.window.resize(1200, 700);
        AppRootStandIn::settle();
        ASSERT_TRUE(frame->chromeShown());
        EXPECT_EQ(frame->topBar()->roadStrip() != nullptr, testCase.shows);
        if (shell->roadStrip()) {
            EXPECT_FALSE(shell->roadStrip()->isVisible())
                << "the top bar carries it on wide windows";
        }
        stand.root.navigator->go(QStringLiteral("/SavedAddressesPage"));
        AppRootStandIn::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stand.provideHooks();
    }
}

TEST_F(RoadStripTest, TheTopBarGrowsWithTheStripThatComesWithTheFirstOrder)
{
    ShellStandIn stand(&m_connectivity);
    test::FakeShellHooks services({.role = UserType::customer});
    services.provideTo(&stand.root.window);
    auto *frame = new CounterShell(stand.root.navigator, &stand.root.window);
    stand.root.window.layout()->addWidget(frame);
    stand.open();
    stand.root.window.resize(1280, 720);
    AppRootStandIn::settle();
    ASSERT_TRUE(frame->chromeShown());
    CounterTopBar *bar = frame->topBar();
    ASSERT_EQ(bar->roadStrip(), nullptr);

    // The order arrives while the bar is already on screen, so the strip must be added to a live
    // layout.
    services.setOngoingOrders(1);
    AppRootStandIn::settle();
    ASSERT_NE(bar->roadStrip(), nullptr);
    EXPECT_TRUE(bar->roadStrip()->isVisible());
    EXPECT_EQ(bar->height(), bar->sizeHint().height()) << "the strip must not squash the bar";
    // QRect::bottom() is the last row inside the rectangle, so one row stays free under the strip:
    // in a bar 60 high, the strip ends on row 58 and row 59 is left.
    EXPECT_EQ(bar->roadStrip()->geometry().bottom(), bar->height() - 2);
    stand.provideHooks();
}

}  // namespace
}  // namespace vorna::test
