#pragma once

#include "core/utils/otp_button_kinds.h"
#include "core/utils/otp_countdown.h"
#include "core/widget/kit/kit_widget.h"

#include <functional>
#include <optional>

namespace vorna {

class OtpTimerButtonController;

// The resend-code button of the one-time-code screens: disabled while it counts the
// seconds down from the duration (the label, a 10-pixel gap and the seconds left), then
// enabled with the label alone. The countdown starts when the button is made; the owner
// restarts it through the controller after each resend.
class OtpTimerButton final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> onPressed{};
        QString text{};
        // The label's own style, also for the seconds; by default the look's foreground.
        std::optional<TextStyle> textStyle{};
        int duration = 60;
        OtpTimerButtonController *controller = nullptr;
        // The fill of the elevated look, the foreground of the other two; by default the
        // theme's primary, or its variant for text on the page.
        std::optional<ColorRole> buttonColor{};
        ButtonType buttonType = ButtonType::elevatedButton;
    };

    explicit OtpTimerButton(Args args, QWidget *parent = nullptr);

    const Args &args() const { return m_args; }
    ButtonState state() const { return m_countdown.state(); }
    int remaining() const { return m_countdown.remaining(); }
    // The colours the button is painted in now.
    QColor fillColor() const;
    QColor labelColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool active() const { return m_countdown.isEnabled(); }
    QColor baseColor() const;
    TextStyle labelStyle() const;
    QString secondsText() const;
    int contentWidth() const;
    int horizontalPadding() const;
    void countdownChanged();

    const Args m_args;
    OtpCountdown m_countdown;
    bool m_pressed = false;
};

}  // namespace vorna
