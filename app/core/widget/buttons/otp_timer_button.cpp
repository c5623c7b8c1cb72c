/*
 * Shows a label that counts down with the seconds left and reports presses once the countdown
 * allows it. OtpCountdown holds the state and calls countdownChanged(), which brings the enabled
 * flag, size and picture in line with it. Colours, text and width are worked out from that state
 * on demand, so nothing derived is stored. Mouse and keyboard both check active() before they
 * reach onPressed.
 */
#include "otp_timer_button.h"

#include "core/theme/color_math.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_colors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace vorna {

namespace {}  // namespace

// m_countdown reads m_args.duration, so m_args has to stay declared before it in the class; the
// args parameter is already moved from by then.
OtpTimerButton::OtpTimerButton(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
    , m_countdown(m_args.duration, [this] { countdownChanged(); })
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(m_args.text);
    m_countdown.attach(m_args.controller);
}

void OtpTimerButton::countdownChanged()
{
    // A press must not outlive the active state, or the pressed look would come back with the next
    // activation.
    if (!active())
        m_pressed = false;
    setEnabled(active());
    // The width depends on the seconds: going from 10 to 9 drops a digit, and leaving the timer
    // state drops the gap and the number.
    updateGeometry();
    update();
}

QColor OtpTimerButton::baseColor() const
{
    if (m_args.buttonColor)
        return resolveColor(*m_args.buttonColor, theme());
    // A fill takes the primary colour; a foreground on the page its readable variant.
    return m_args.buttonType == ButtonType::elevatedButton ? theme().primary
                                                           : theme().primaryOnSurface;
}

// The outlined and text looks have no fill until pressed, then a 10 % tint of their own colour.
// The elevated look goes muted while inactive and darkens by 12 % when pressed.
QColor OtpTimerButton::fillColor() const
{
    if (m_args.buttonType != ButtonType::elevatedButton)
        return m_pressed ? withOpacity(baseColor(), 0.10) : QColor(Qt::transparent);
    if (!active())
        return theme().surfaceMuted;
    return m_pressed ? lerpColor(baseColor(), VornaColors::black, 0.12) : baseColor();
}

// The order matters: the muted colour of an inactive button wins over a custom text style, which
// in turn wins over the colours derived from the button.
QColor OtpTimerButton::labelColor() const
{
    if (!active())
        return theme().textMuted;
    if (m_args.textStyle)
        return m_args.textStyle->color;
    if (m_args.buttonType == ButtonType::elevatedButton)
        return labelOn(baseColor(), theme().onAccent);
    return baseColor();
}

TextStyle OtpTimerButton::labelStyle() const
{
    TextStyle style = m_args.textStyle.value_or(mdSemibold(QColor()));
    // Replaces the colour of a custom style too, so the inactive grey applies there as well.
    style.color = labelColor();
    return style;
}

// Empty outside the timer state; paintEvent relies on that to leave out the gap and the number.
QString OtpTimerButton::secondsText() const
{
    return state() == ButtonState::timer ? QString::number(remaining()) : QString();
}

// For a label of 80 px, a gap of 10 and seconds of 14 the result is 104; without a running
// countdown it is 80.
int OtpTimerButton::contentWidth() const
{
    const QFontMetrics metrics(fontOf(labelStyle()));
    int width = metrics.horizontalAdvance(m_args.text);
    if (state() == ButtonState::timer)
        width += st::otpButton.secondsGap + metrics.horizontalAdvance(secondsText());
    return width;
}

int OtpTimerButton::horizontalPadding() const
{
    return m_args.buttonType == ButtonType::textButton ? 12 : 24;
}

QSize OtpTimerButton::sizeHint() const
{
    const TextStyle style = labelStyle();
    const QFontMetrics metrics(fontOf(style));
    // Takes the taller of the font's own height and the style's line height, so neither gets cut.
    const int text = qCeil(qMax(qreal(metrics.height()), style.lineHeight(textScale())));
    return {contentWidth() + 2 * horizontalPadding() + 2,
            qMax(st::otpButton.height, text + 2 * st::otpButton.verticalPadding)};
}

// Equal to the size hint, so a layout that honours minimum sizes does not squeeze the label.
QSize OtpTimerButton::minimumSizeHint() const
{
    return sizeHint();
}

void OtpTimerButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(shape, fillColor());
    if (m_args.buttonType == ButtonType::outlinedButton) {
        painter.setPen(QPen(active() ? theme().borderStrong : theme().border, 1));
        painter.drawPath(shape);
    }

    const TextStyle style = labelStyle();
    painter.setFont(fontOf(style));
    painter.setPen(style.color);
    const QFontMetrics metrics(painter.font());
    const int available = qMax(0, width() - 2 * horizontalPadding());
    // When space is short the label gives way and the seconds keep their width: with 90 px
    // available for 104, the seconds and gap take 24 and the label is elided to 66.
    const int content = qMin(available, contentWidth());
    int x = (width() - content) / 2;
    const QString seconds = secondsText();
    const int secondsWidth =
        seconds.isEmpty() ? 0 : st::otpButton.secondsGap + metrics.horizontalAdvance(seconds);
    const int labelWidth = qMax(0, content - secondsWidth);
    // Elided only when the button is really narrower than its label.
    const int fullWidth = metrics.horizontalAdvance(m_args.text);
    const QString label = fullWidth <= labelWidth
                              ? m_args.text
                              : metrics.elidedText(m_args.text, Qt::ElideRight, labelWidth);
    painter.drawText(QRect(x, 0, qMax(labelWidth, fullWidth), height()),
                     Qt::AlignVCenter | Qt::AlignLeft, label);
    if (!seconds.isEmpty()) {
        // Advances by the space reserved for the label, not by the elided text's own width, which
        // can be smaller.
        x += labelWidth + st::otpButton.secondsGap;
        painter.drawText(QRect(x, 0, secondsWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         seconds);
    }
}

void OtpTimerButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && active()) {
        m_pressed = true;
        update();
    }
}

void OtpTimerButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    // Cleared before onPressed runs, so the callback finds the button already released.
    m_pressed = false;
    update();
    if (wasPressed && active() && rect().contains(event->position().toPoint()) && m_args.onPressed)
        m_args.onPressed();
}

// While the countdown blocks presses the keys go on to the base class; when active they are
// consumed even without a callback.
void OtpTimerButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && active()) {
        if (m_args.onPressed)
            m_args.onPressed();
        return;
    }
    KitWidget::keyPressEvent(event);
}

}  // namespace vorna
