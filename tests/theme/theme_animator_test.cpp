/*
 * Drives ThemeAnimator by setting the time of its animation directly, so every intermediate theme
 * is exact and no test waits for real time. Each blended state is compared with AppThemeData::lerp
 * at the matching fraction, which makes lerp the reference for the animator; the last test then
 * checks lerp's own edge cases. The changed signal is counted where the number of notifications
 * matters.
 */
#include "color_printing.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_animator.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using vorna::AppTheme;
using vorna::AppThemeData;
using vorna::ThemeAnimator;

// Gives two themes of opposite brightness for an ordinary change and a third as a new target in
// the middle of one.
class ThemeAnimatorTest : public testing::Test
{
protected:
    const AppThemeData m_light = AppTheme::themeForLight("maroon");
    const AppThemeData m_dark = AppTheme::themeForDark("teal");
    const AppThemeData m_blue = AppTheme::themeForLight("blue", true);
};

TEST_F(ThemeAnimatorTest, BlendsOverTwoHundredMilliseconds)
{
    ThemeAnimator animator(m_light);
    QSignalSpy changed(&animator, &ThemeAnimator::changed);
    animator.animateTo(m_dark);
    EXPECT_TRUE(animator.isAnimating());
    // Starting a change does not move the theme yet; the first blended value appears once the
    // animation time advances.
    EXPECT_EQ(animator.current(), m_light);

    struct Step
    {
        int ms;
        double t;
    };
    // Progress is linear over 200 ms, so 50 ms is 50 / 200 = 0.25.
    for (const Step step : {Step{50, 0.25}, Step{100, 0.5}, Step{150, 0.75}}) {
        animator.animation().setCurrentTime(step.ms);
        EXPECT_EQ(animator.current(), AppThemeData::lerp(m_light, m_dark, step.t)) << step.ms;
        EXPECT_EQ(*animator.current().vornaTheme,
                  m_light.vornaTheme->lerp(&*m_dark.vornaTheme, step.t));
        // Brightness cannot blend, so it switches to the target's at the halfway point, with 0.5
        // itself already counting as the target.
        EXPECT_EQ(animator.current().isDark(), step.t >= 0.5);
    }
    animator.animation().setCurrentTime(200);
    EXPECT_FALSE(animator.isAnimating());
    EXPECT_EQ(animator.current(), m_dark);
    // At least one signal for each of the three steps and one for the end.
    EXPECT_GE(changed.count(), 4);
}

TEST_F(ThemeAnimatorTest, ANewTargetStartsFromWhereTheChangeIs)
{
    ThemeAnimator animator(m_light);
    animator.animateTo(m_dark);
    animator.animation().setCurrentTime(100);
    const AppThemeData halfway = animator.current();

    animator.animateTo(m_dark);  // the same destination: keeps going
    // Restarting here would set the time back to 0 and stretch the change each time the same theme
    // is requested again.
    EXPECT_EQ(animator.animation().currentTime(), 100);

    animator.animateTo(m_blue);
    // The new change begins from the blended theme, not from m_light or m_dark, so the colours do
    // not jump.
    EXPECT_EQ(animator.current(), halfway);
    animator.animation().setCurrentTime(100);
    EXPECT_EQ(animator.current(), AppThemeData::lerp(halfway, m_blue, 0.5));
    animator.animation().setCurrentTime(200);
    EXPECT_EQ(animator.current(), m_blue);
}

TEST_F(ThemeAnimatorTest, ReducedMotionAppliesAtOnce)
{
    ThemeAnimator animator(m_light);
    animator.setReducedMotion(true);
    QSignalSpy changed(&animator, &ThemeAnimator::changed);
    animator.animateTo(m_dark);
    EXPECT_FALSE(animator.isAnimating());
    EXPECT_EQ(animator.current(), m_dark);
    EXPECT_EQ(changed.count(), 1);

    // Asking for the theme already shown must not notify listeners again.
    animator.animateTo(m_dark);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ThemeAnimatorTest, TurningReducedMotionOnEndsARunningChange)
{
    ThemeAnimator animator(m_light);
    animator.animateTo(m_dark);
    animator.animation().setCurrentTime(60);
    // The running change jumps to its target rather than stopping at the blend reached after 60
    // ms.
    animator.setReducedMotion(true);
    EXPECT_FALSE(animator.isAnimating());
    EXPECT_EQ(animator.current(), m_dark);
}

TEST_F(ThemeAnimatorTest, LerpKeepsAnExtensionPresentAtOneEndOnly)
{
    const AppThemeData plain = AppTheme::light();
    struct Case
    {
        const AppThemeData *a;
        const AppThemeData *b;
        const AppThemeData *expectedExtension;
    };
    const std::vector<Case> cases{
        {&plain, &m_dark, &m_dark},
        {&m_dark, &plain, &m_dark},
    };
    for (const Case &c : cases) {
        // Even at 0 from a plain theme the result carries the other end's extension, so lerp at an
        // end is not always equal to that end.
        for (const double t : {0.0, 0.3, 1.0}) {
            const AppThemeData mid = AppThemeData::lerp(*c.a, *c.b, t);
            ASSERT_TRUE(mid.vornaTheme);
            EXPECT_EQ(*mid.vornaTheme, *c.expectedExtension->vornaTheme) << t;
        }
    }
    // Values that do not blend come from the nearer end.
    EXPECT_EQ(AppThemeData::lerp(plain, m_dark, 0.49).textTheme, plain.textTheme);
    // The tie at exactly 0.5 goes to the second theme, the same rule as for brightness.
    EXPECT_EQ(AppThemeData::lerp(plain, m_dark, 0.5).textTheme, m_dark.textTheme);
    EXPECT_EQ(AppThemeData::lerp(m_light, m_dark, 0.25).pageBackground,
              vorna::lerpColor(m_light.pageBackground, m_dark.pageBackground, 0.25));
}

}  // namespace
