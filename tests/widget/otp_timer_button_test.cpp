/*
 * Drives a resend button through its countdown on a fake clock, so a minute passes in one call.
 * The fixture gives a bare page the maroon light theme, and make() puts a 60 second button on it
 * that counts its presses and is tied to a shared controller. Tests then advance the clock, click,
 * or restart through the controller, and read back the state, the seconds left, the width or
 * painted pixels. The count starts when the button is made, so that comes before any advance.
 */
#include "core/bloc/provider.h"
#include "core/theme/app_theme.h"
#include "core/utils/otp_timer_button_controller.h"
#include "core/widget/buttons/otp_timer_button.h"
#include "fake_clock.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vorna;
using namespace std::chrono_literals;

// The clock is declared first, so it is destroyed last, after the page and the buttons with their
// timers.
class OtpTimerButtonTest : public testing::Test
{
protected:
    OtpTimerButtonTest()
    {
        ProviderScope::of(&m_page).provide(&m_theme);
        m_page.resize(400, 120);
        m_page.show();
    }

    OtpTimerButton *make(ButtonType type = ButtonType::elevatedButton)
    {
        // The page is the parent and deletes the button, unless a test deletes it earlier through
        // a unique_ptr, which also takes it off the page.
        auto *button = new OtpTimerButton({.onPressed = [this] { ++m_presses; },
                                           .text = QStringLiteral("Resend code"),
                                           .duration = 60,
                                           .controller = &m_controller,
                                           .buttonType = type},
                                          &m_page);
        button->resize(button->sizeHint());
        button->show();
        return button;
    }

    QColor centreFill(OtpTimerButton *button)
    {
        // A point on the fill, clear of the label.
        return button->grab().toImage().pixelColor(4, button->height() / 2);
    }

    test::FakeClock m_clock;
    AppThemeData m_theme = AppTheme::themeForLight(QStringLiteral("maroon"));
    QWidget m_page;
    OtpTimerButtonController m_controller;
    int m_presses = 0;
};

TEST_F(OtpTimerButtonTest, CountsDownDisabledThenPressesOnce)
{
    OtpTimerButton *button = make();
    EXPECT_EQ(button->state(), ButtonState::timer);
    EXPECT_EQ(button->remaining(), 60);
    const int countingWidth = button->sizeHint().width();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    m_clock.advance(60s);
    EXPECT_EQ(button->remaining(), 0);
    QTest::mouseClick(button, Qt::LeftButton);
    // One check covers both clicks and the key press: all three fell while the button was
    // disabled, the last with 0 already reached.
    EXPECT_EQ(m_presses, 0);
    EXPECT_FALSE(button->isEnabled());

    m_clock.advance(1s);  // the tick after 0
    EXPECT_EQ(button->state(), ButtonState::enableButton);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_LT(button->sizeHint().width(), countingWidth);  // the label alone
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(m_presses, 1);
}

TEST_F(OtpTimerButtonTest, TheControllerRestartsTheCountFromTheFullDuration)
{
    OtpTimerButton *button = make();
    m_clock.advance(40s);
    EXPECT_EQ(button->remaining(), 20);
    m_controller.startTimer();
    EXPECT_EQ(button->remaining(), 60);
    // 60 ticks bring the count to 0 and one more enables the button.
    m_clock.advance(61s);
    ASSERT_TRUE(button->isEnabled());
    m_controller.startTimer();  // after a resend
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->remaining(), 60);
}

TEST_F(OtpTimerButtonTest, RemovalStopsTheTimer)
{
    std::unique_ptr<OtpTimerButton> button(make());
    m_clock.advance(5s);
    button.reset();
    EXPECT_EQ(m_clock.pendingTimers(), 0u);
    m_clock.advance(120s);
    // The controller outlives the button here, and starting it must not schedule a tick for a
    // widget that is gone.
    m_controller.startTimer();
    EXPECT_EQ(m_clock.pendingTimers(), 0u);
}

TEST_F(OtpTimerButtonTest, LooksFollowTheTypeAndTheTheme)
{
    const VornaTheme &theme = VornaTheme::of(&m_page);
    // The bottom right corner of the 400 x 120 page, read before a button exists, gives the plain
    // background that types without a fill show.
    const QColor page = m_page.grab().toImage().pixelColor(399, 119);
    const struct
    {
        ButtonType type;
        QColor countingFill;
        QColor enabledFill;
        QColor enabledLabel;
    } cases[] = {
        {ButtonType::elevatedButton, theme.surfaceMuted, theme.primary,
         labelOn(theme.primary, theme.onAccent)},
        {ButtonType::textButton, page, page, theme.primaryOnSurface},
        {ButtonType::outlinedButton, page, page, theme.primaryOnSurface},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(toString(row.type).toStdString());
        std::unique_ptr<OtpTimerButton> button(make(row.type));
        EXPECT_EQ(button->labelColor(), theme.textMuted);
        EXPECT_EQ(centreFill(button.get()), row.countingFill);
        m_clock.advance(61s);
        EXPECT_EQ(button->labelColor(), row.enabledLabel);
        EXPECT_EQ(centreFill(button.get()), row.enabledFill);
    }
}

}  // namespace
