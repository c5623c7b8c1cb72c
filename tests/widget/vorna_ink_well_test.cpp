/*
 * Checks how an ink well turns mouse, key and accessibility input into taps and long presses. The
 * callbacks count into a struct on the test's stack, and where the long-press delay matters a fake
 * clock moves time forward, so nothing waits for real.
 */
#include "core/widget/buttons/vorna_ink_well.h"

#include "fake_clock.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace vorna;

struct Taps
{
    int taps = 0;
    int longPresses = 0;
};

// The callbacks keep a reference to counts, so it must outlive the well; the tests declare it
// first.
VornaInkWell::Args counting(Taps &counts, bool withLongPress = true)
{
    VornaInkWell::Args args{.onTap = [&counts] { ++counts.taps; }, .borderRadius = 14};
    if (withLongPress)
        args.onLongPress = [&counts] { ++counts.longPresses; };
    return args;
}

TEST(VornaInkWell, TapsThroughItsChildAndLongPressesAfterHalfASecond)
{
    test::FakeClock clock;
    Taps counts;
    VornaInkWell well(counting(counts), new QLabel(QStringLiteral("Refill")));
    well.resize(200, 60);
    well.show();
    // The click goes to the label, so it counts only if the label lets it pass up to the well.
    QTest::mouseClick(well.child(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(counts.taps, 1);

    QTest::mousePress(&well, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(well.isPressed());
    // One millisecond short of the limit, then exactly on it, which pins the delay from both
    // sides.
    clock.advance(std::chrono::milliseconds(499));
    EXPECT_EQ(counts.longPresses, 0);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(counts.longPresses, 1);
    QTest::mouseRelease(&well, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(counts.taps, 1);  // a long press is not also a tap

    // A right click runs the long-press handler without the clock moving.
    QTest::mouseClick(&well, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(counts.longPresses, 2);
}

TEST(VornaInkWell, KeysTapAndSlidingOffCancels)
{
    test::FakeClock clock;
    Taps counts;
    VornaInkWell well(counting(counts, false));
    well.resize(200, 60);
    well.show();
    QTest::keyClick(&well, Qt::Key_Space);
    QTest::keyClick(&well, Qt::Key_Return);
    EXPECT_EQ(counts.taps, 2);

    QTest::mousePress(&well, Qt::LeftButton, {}, QPoint(10, 10));
    // The well is 200 wide, so x = 400 is outside it, with the left button still held.
    QMouseEvent away(QEvent::MouseMove, QPointF(400, 10), well.mapToGlobal(QPointF(400, 10)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&well, &away);
    EXPECT_FALSE(well.isPressed());
    // Releasing back inside must not revive the press that sliding off cancelled.
    QTest::mouseRelease(&well, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(counts.taps, 2);
}

TEST(VornaInkWell, SplashGrowsUnlessMotionIsReduced)
{
    Taps counts;
    VornaInkWell well(counting(counts));
    well.resize(200, 60);
    well.show();
    QTest::mousePress(&well, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_LT(well.splashProgress(), 1.0);
    QTest::mouseRelease(&well, Qt::LeftButton, {}, QPoint(10, 10));
    // With reduced motion the splash is complete as soon as the press arrives.
    well.setReducedMotion(true);
    QTest::mousePress(&well, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_DOUBLE_EQ(well.splashProgress(), 1.0);
    QTest::mouseRelease(&well, Qt::LeftButton, {}, QPoint(10, 10));
}

TEST(VornaInkWell, ReadsAsAButtonOnlyWithAnAction)
{
    Taps counts;
    VornaInkWell live(counting(counts));
    // Without callbacks the well is a mere container: it takes no focus and does not claim to be a
    // button.
    VornaInkWell plain({});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&live)->role(), QAccessible::Button);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Grouping);
    EXPECT_EQ(plain.focusPolicy(), Qt::NoFocus);
    // Assistive technology presses through this interface, which must end in the same onTap as a
    // click.
    QAccessible::queryAccessibleInterface(&live)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_EQ(counts.taps, 1);
}

}  // namespace
