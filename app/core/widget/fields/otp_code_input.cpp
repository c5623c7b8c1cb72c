/*
 * Paints a row of code boxes and leaves typing, focus and input methods to a line editor stretched
 * over them with transparent colours. A text change in the editor repaints the boxes and then
 * calls the callback given at construction, and painting reads the text back from the editor, so
 * no second copy is kept. The look is set from outside and changes the border colour, not the text
 * or what can be typed.
 */
#include "otp_code_input.h"

#include "core/theme/readable_color.h"
#include "core/widget/kit/page_ink.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

constexpr int kCodeBoxHeight = 60;
constexpr int kCodeBoxGap = 12;
constexpr int kCodeBoxRadius = 14;
constexpr int kCodeBoxBorder = 2;
constexpr qreal kCodeBoxWeakBorder = 0.4;

}  // namespace

// The callback is called without a check, so it must not be empty.
OtpCodeInput::OtpCodeInput(std::function<void(const QString &)> onChanged, QWidget *parent)
    : KitWidget(parent)
    , m_editor(new QLineEdit(this))
{
    setObjectName(QStringLiteral("otp-input-stack"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(m_editor);
    m_editor->setMaxLength(kLength);
    m_editor->setFrame(false);
    m_editor->setInputMethodHints(Qt::ImhDigitsOnly);
    // Drawn by the boxes: the field itself stays invisible but focusable and readable.
    QPalette palette = m_editor->palette();
    // The editor lies over the boxes, so a visible base, text or selection would be drawn on top
    // of them.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::Highlight,
                                     QPalette::HighlightedText, QPalette::PlaceholderText})
        palette.setColor(role, Qt::transparent);
    m_editor->setPalette(palette);
    m_editor->setCursor(Qt::IBeamCursor);
    m_editor->setAutoFillBackground(false);
    // textChanged also fires for setText(), so text set by code is reported to the callback just
    // as typed text is.
    connect(m_editor, &QLineEdit::textChanged, this, [this, onChanged](const QString &text) {
        update();
        onChanged(text);
    });
    connect(m_editor, &QLineEdit::cursorPositionChanged, this, [this] { update(); });
}

QString OtpCodeInput::text() const
{
    return m_editor->text();
}

void OtpCodeInput::setText(const QString &text)
{
    m_editor->setText(text);
}

void OtpCodeInput::setLook(Look look)
{
    if (m_look == look)
        return;
    m_look = look;
    update();
}

void OtpCodeInput::setAccessibleLabel(const QString &label)
{
    m_editor->setAccessibleName(label);
}

QColor OtpCodeInput::borderColor() const
{
    const VornaTheme &theme = this->theme();
    if (m_look == Look::wrong)
        return readableOn(theme.danger, theme.surface, theme.markContrast);
    const QColor accent = PageInk::onCard(theme).accentEdge;
    return m_look == Look::strong ? accent : withOpacity(accent, kCodeBoxWeakBorder);
}

QSize OtpCodeInput::sizeHint() const
{
    // With four boxes this is 4 * 64 + 3 * 12 = 292 wide.
    return {kLength * 64 + (kLength - 1) * kCodeBoxGap, kCodeBoxHeight};
}

QSize OtpCodeInput::minimumSizeHint() const
{
    return {kLength * 40 + (kLength - 1) * kCodeBoxGap, kCodeBoxHeight};
}

QRectF OtpCodeInput::boxRect(int index) const
{
    // The gaps are taken off first and the rest is shared equally: at a width of 292 a box gets
    // (292 - 36) / 4 = 64, and box 1 starts at 76. The rectangle is then pulled in by half the
    // border, 1 px a side, because the pen is centred on the path and its outer half would
    // otherwise be cut off at the widget's edge.
    const qreal boxWidth = (width() - (kLength - 1) * kCodeBoxGap) / qreal(kLength);
    return QRectF(index * (boxWidth + kCodeBoxGap), 0, boxWidth, kCodeBoxHeight)
        .adjusted(kCodeBoxBorder / 2.0, kCodeBoxBorder / 2.0, -kCodeBoxBorder / 2.0,
                  -kCodeBoxBorder / 2.0);
}

void OtpCodeInput::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    m_editor->setGeometry(rect());
}

void OtpCodeInput::mousePressEvent(QMouseEvent *)
{
    m_editor->setFocus(Qt::MouseFocusReason);
}

void OtpCodeInput::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = this->theme();
    const QString code = text();
    const QColor border = borderColor();
    const TextStyle digit =
        xlSemibold(readableOn(theme.textPrimary, theme.surface, theme.textContrast));
    painter.setFont(fontOf(digit));
    const bool focused = m_editor->hasFocus();
    for (int index = 0; index < kLength; ++index) {
        const QRectF box = boxRect(index);
        QPainterPath shape;
        shape.addRoundedRect(box, kCodeBoxRadius, kCodeBoxRadius);
        painter.fillPath(shape, theme.surface);
        // The box the next character goes in shows the focus.
        const bool next = focused && index == qMin(int(code.size()), kLength - 1);
        // With two characters typed the focus shows on box 2; with all four, qMin keeps it on box
        // 3 instead of running past the end. This box takes the full accent in the wrong look too.
        painter.setPen(QPen(next ? PageInk::onCard(theme).accentEdge : border, kCodeBoxBorder));
        painter.drawPath(shape);
        if (index < code.size()) {
            painter.setPen(digit.color);
            painter.drawText(box, Qt::AlignCenter, code.mid(index, 1));
        }
    }
}

}  // namespace vorna
