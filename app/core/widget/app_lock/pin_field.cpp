/*
 * Holds the PIN being typed and paints it as a row of cells with dots. Typed keys and pasted text
 * go through enter(), which checks and joins them, while Backspace and clear() go straight to
 * setDigits(). That is the one place where m_digits changes, and it repaints, tells assistive
 * technology and calls the owner's callbacks, so new ways of input should end there as well.
 */
#include "pin_field.h"

#include "core/utils/valid.h"

#include <QAccessibleValueChangeEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kPinCellWidth = 44;
constexpr int kPinCellHeight = 50;
constexpr int kPinCellGap = 16;
constexpr qreal kPinCellRadius = 8;
constexpr qreal kPinCellBorder = 1.5;
constexpr qreal kPinFocusBorder = 2.5;
constexpr qreal kPinDotRadius = 6;
const QString kPinDot = QStringLiteral("●");

bool allAsciiDigits(const QString &text)
{
    // Empty text is refused, so pasting only blanks leaves the digits as they are.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

}  // namespace

PinField::PinField(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                        Qt::ImhSensitiveData);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PinField::sizeHint() const
{
    // Gaps lie only between cells, hence one fewer than the cells: a kLength of 4 would give 4 ×
    // 44 + 3 × 16 = 224 pixels.
    return {kLength * kPinCellWidth + (kLength - 1) * kPinCellGap, kPinCellHeight};
}

void PinField::clear()
{
    setDigits({});
}

bool PinField::enter(const QString &text)
{
    // Devanagari digits count as the digits they stand for; the PIN is kept in ASCII.
    const QString trimmed = toAsciiDigits(text.trimmed());
    // All or nothing: "12a" is refused whole rather than entered as 12. Digits beyond kLength are
    // cut off below, and the result is still true.
    if (!allAsciiDigits(trimmed))
        return false;
    setDigits(QString(m_digits + trimmed).left(kLength));
    return true;
}

void PinField::setDigits(QString digits)
{
    if (digits == m_digits)
        return;
    // Worked out before m_digits is overwritten. Only the step from short to full counts, so
    // onCompleted comes once per filling and again only after a digit has been removed.
    const bool completes = digits.size() == kLength && m_digits.size() < kLength;
    m_digits = std::move(digits);
    update();
    announce();
    // onChanged goes first, so PinEntryScreen clears the old error before onCompleted submits the
    // new PIN.
    if (m_args.onChanged)
        m_args.onChanged(m_digits);
    if (completes && m_args.onCompleted)
        m_args.onCompleted(m_digits);
}

void PinField::announce()
{
    // Only the number of digits is made known, as dots; the digits themselves never go to the
    // accessibility layer.
    const QString shown = QString(kPinDot).repeated(m_digits.size());
    setAccessibleDescription(shown);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, shown);
        QAccessible::updateAccessibility(&event);
    }
}

void PinField::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        enter(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        // On an empty field this asks for left(-1), which returns the whole, empty string, and
        // setDigits() then sees no change.
        setDigits(m_digits.left(m_digits.size() - 1));
        event->accept();
        return;
    }
    const QString text = toAsciiDigits(event->text());
    if (text.size() == 1 && allAsciiDigits(text)) {
        enter(text);
        event->accept();
        return;
    }
    // Tab and the keys of the screen pass on; everything else stops here.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
        event->key() == Qt::Key_Escape) {
        KitWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PinField::mousePressEvent(QMouseEvent *event)
{
    if (isEnabled())
        setFocus(Qt::MouseFocusReason);
    event->accept();
}

void PinField::focusInEvent(QFocusEvent *event)
{
    KitWidget::focusInEvent(event);
    // The focus mark is drawn from hasFocus(), so gaining or losing the focus needs a repaint.
    update();
}

void PinField::focusOutEvent(QFocusEvent *event)
{
    KitWidget::focusOutEvent(event);
    update();
}

void PinField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    KitWidget::changeEvent(event);
}

void PinField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const bool enabled = isEnabled();
    for (int i = 0; i < kLength; ++i) {
        const QRectF cell(i * (kPinCellWidth + kPinCellGap), 0, kPinCellWidth, kPinCellHeight);
        // The cell the next digit goes to carries the focus mark.
        const bool next = hasFocus() && i == std::min<int>(m_digits.size(), kLength - 1);
        // Once all cells are filled, the min() above keeps the mark on the last one.
        const qreal border = next ? kPinFocusBorder : kPinCellBorder;
        painter.setPen(QPen(next ? colors.primaryOnSurface : colors.borderStrong, border));
        painter.setBrush(enabled ? colors.surface : colors.surfaceMuted);
        // A pen draws half its width to each side of the outline, so the cell shrinks by that
        // half, 1.25 for the focus border of 2.5, and the stroke is not clipped at the widget's
        // edge.
        const QRectF inset = cell.adjusted(border / 2, border / 2, -border / 2, -border / 2);
        painter.drawRoundedRect(inset, kPinCellRadius, kPinCellRadius);
        if (i < m_digits.size()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(enabled ? colors.textPrimary : colors.textTertiary);
            painter.drawEllipse(cell.center(), kPinDotRadius, kPinDotRadius);
        }
    }
}

}  // namespace vorna
