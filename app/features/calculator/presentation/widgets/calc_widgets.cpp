/*
 * Draws the calculator's widgets by hand: mode segments, pad keys, result rows and the display
 * line. Each keeps its text as a member; a change stores the text first, then asks for a repaint,
 * and also for a new layout where the size depends on it. Segments and result rows fetch their
 * texts in readTextKeys, while keys and the display are given plain strings. Text that is too wide
 * shrinks in segments and in the display, and moves to a second line in result rows.
 */
#include "calc_widgets.h"

#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_ink.h"
#include "l10n/app_localizations.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vorna {

namespace {

// A minimum: sizeHint raises it when the text is scaled up.
constexpr int kCalcSegmentHeight = 38;
constexpr int kCalcKeyHeight = 52;
constexpr int kCalcDisplayHeight = 64;
constexpr qreal kCalcDisplaySize = 32;
constexpr qreal kCalcRadius = 12;
// Caps the user's text scale on keys, whose height does not grow with the text: at a scale of 2 a
// key still draws at 1.6.
constexpr qreal kCalcKeyMaxScale = 1.6;

}  // namespace

CalcModeSegment::CalcModeSegment(TextKey label, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_label(std::move(label))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Returns early for an unchanged state so that assistive tools hear only real changes; setMode
// calls this on all four segments each time. The member is set before the announcement because
// accessibleChecked reads it.
void CalcModeSegment::setCurrent(bool current)
{
    if (m_current == current)
        return;
    m_current = current;
    announceCheckedChange();
    update();
}

void CalcModeSegment::readTextKeys()
{
    // With no text to read yet, the segment keeps what it has.
    if (const std::optional<QString> text = m_label.read(this)) {
        m_text = *text;
        setAccessibleName(m_text);
        // The width in sizeHint depends on the text, so the layout must ask again.
        updateGeometry();
        update();
    }
}

QSize CalcModeSegment::sizeHint() const
{
    const TextStyle style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}(theme());
    const int text = int(style.lineHeight(textScale())) + Spacing::s12;
    return {QFontMetrics(fontOf(style)).horizontalAdvance(m_text) + Spacing::s16,
            qMax(kCalcSegmentHeight, text)};
}

void CalcModeSegment::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    // The 1 px inset leaves room for the outline, whose stroke lies half outside its path and
    // would be cut at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(box, kCalcRadius, kCalcRadius);
    const TextStyle style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}(colors);
    if (m_current) {
        painter.fillPath(path, colors.accent);
        painter.setPen(colors.onAccent);
    } else {
        painter.setPen(QPen(KitInk::accentEdge(colors), 1));
        painter.drawPath(path);
        painter.setPen(KitInk::accentText(colors));
    }
    // A label longer than its segment shrinks to fit.
    QFont font = fontOf(style);
    const qreal room = box.width() - Spacing::s8;
    const qreal wide = QFontMetricsF(font).horizontalAdvance(m_text);
    // Scales the font by the ratio of room to text: 16 px with 60 of room for 80 of text becomes
    // 12 px. The floor of 1 is needed because Qt refuses a pixel size of 0.
    if (wide > room && room > 0)
        font.setPixelSize(qMax(1, int(font.pixelSize() * room / wide)));
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, m_text);
    paintFocusRing(painter, rect(), kCalcRadius);
}

CalcKey::CalcKey(QString label, CalcKeyKind kind, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_label(std::move(label))
    , m_kind(kind)
{
    // The label is also the accessible name, and the text CalculatorPage::key searches by.
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CalcKey::sizeHint() const
{
    return {56, kCalcKeyHeight};
}

QSize CalcKey::minimumSizeHint() const
{
    // Lets a key narrow below its preferred 56 px, so four columns still fit a small window.
    return {32, kCalcKeyHeight};
}

void CalcKey::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(box, kCalcRadius, kCalcRadius);
    // The look of a digit key; the other two kinds override it below.
    QColor fill = colors.surfaceMuted;
    QColor label = colors.textPrimary;
    if (m_kind == CalcKeyKind::function) {
        // The second key colour: the tint behind the text colour, readable in every look.
        fill = colors.primaryTint;
    } else if (m_kind == CalcKeyKind::equals) {
        fill = colors.accent;
        label = colors.onAccent;
    }
    painter.fillPath(path, fill);
    const TextStyle style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}(colors);
    // Within the key's fixed height.
    QFont font = style.font(qMin(textScale(), kCalcKeyMaxScale));
    painter.setFont(font);
    painter.setPen(label);
    painter.drawText(box, Qt::AlignCenter, m_label);
    paintFocusRing(painter, rect(), kCalcRadius);
}

CalcResultRow::CalcResultRow(TextKey label, TextKey value, QWidget *parent)
    : KitWidget(parent)
    , m_label(std::move(label))
    , m_value(std::move(value))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Tells layouts that the height follows from the width, since a narrow row needs a second
    // line.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CalcResultRow::refresh()
{
    readTextKeys();
}

// Takes over label and value together. If either cannot be read, the row keeps its former pair, so
// a new label never stands beside an old value.
void CalcResultRow::readTextKeys()
{
    const std::optional<QString> label = m_label.read(this);
    const std::optional<QString> value = m_value.read(this);
    if (!label || !value)
        return;
    m_labelText = *label;
    m_valueText = *value;
    setAccessibleName(m_labelText + QStringLiteral(" ") + m_valueText);
    // A longer value may no longer fit beside the label, which changes the height as well as the
    // picture.
    updateGeometry();
    update();
}

TextStyle CalcResultRow::labelStyle() const
{
    return TextLook{TextStyleName::smRegular, ColorRole::textSecondary}(theme());
}

TextStyle CalcResultRow::valueStyle() const
{
    return TextLook{TextStyleName::xlSemibold, ColorRole::textPrimary}(theme());
}

// Decides between one line and two for both heightForWidth and paintEvent, so the painted form
// matches the height the layout gave. The gap between the texts counts as part of the width.
bool CalcResultRow::fitsOneLine(int width) const
{
    const qreal label = QFontMetricsF(fontOf(labelStyle())).horizontalAdvance(m_labelText);
    const qreal value = QFontMetricsF(fontOf(valueStyle())).horizontalAdvance(m_valueText);
    return label + Spacing::s12 + value <= width;
}

int CalcResultRow::heightForWidth(int width) const
{
    const qreal label = labelStyle().lineHeight(textScale());
    const qreal value = valueStyle().lineHeight(textScale());
    // With line heights of 20 and 30, one line takes 30 and two take 50. Rounding up keeps a
    // fractional height from cutting the text.
    return int(std::ceil(fitsOneLine(width) ? qMax(label, value) : label + value));
}

QSize CalcResultRow::sizeHint() const
{
    return {240, heightForWidth(240)};
}

void CalcResultRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TextStyle label = labelStyle();
    const TextStyle value = valueStyle();
    const qreal labelHeight = label.lineHeight(textScale());
    const bool oneLine = fitsOneLine(width());
    painter.setFont(fontOf(label));
    painter.setPen(label.color);
    // On one line both texts use the full height and are centred on it; otherwise the label keeps
    // its own line height and the value gets what remains below.
    painter.drawText(QRectF(0, 0, width(), oneLine ? height() : labelHeight),
                     Qt::AlignVCenter | Qt::AlignLeft, m_labelText);
    painter.setFont(fontOf(value));
    painter.setPen(value.color);
    const QRectF valueBox =
        oneLine ? QRectF(rect()) : QRectF(0, labelHeight, width(), height() - labelHeight);
    painter.drawText(valueBox, Qt::AlignVCenter | Qt::AlignRight, m_valueText);
}

CalcDisplay::CalcDisplay(QWidget *parent)
    : KitWidget(parent)
    , m_text(QStringLiteral("0"))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A key press that leaves the text as it was announces nothing. Otherwise the text and the
// accessible name are updated before the event goes out, so a screen reader that asks back gets
// the new number.
void CalcDisplay::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    setAccessibleName(m_text);
    QAccessibleValueChangeEvent changed(this, m_text);
    QAccessible::updateAccessibility(&changed);
    update();
}

QSize CalcDisplay::sizeHint() const
{
    return {200, kCalcDisplayHeight};
}

QSize CalcDisplay::minimumSizeHint() const
{
    // Can be this narrow because paintEvent shrinks the figures to the width it gets.
    return {60, kCalcDisplayHeight};
}

void CalcDisplay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    TextStyle style = TextLook{TextStyleName::xlSemibold, ColorRole::textPrimary}(colors);
    style.size = kCalcDisplaySize;
    // Uses a scale of 1 instead of textScale(), as the box has a fixed height.
    QFont font = style.font(1);
    // A long number shrinks to fit rather than wrapping or being cut.
    const QRectF box = QRectF(rect()).adjusted(Spacing::s8, 0, -Spacing::s8, 0);
    const qreal wide = QFontMetricsF(font).horizontalAdvance(m_text);
    // A text twice as wide as the box is drawn at 16 px instead of 32. The check on wide prevents
    // a division by 0 when the widget is narrower than its margins, which makes the box width
    // negative.
    if (wide > box.width() && wide > 0)
        font.setPixelSize(qMax(1, int(font.pixelSize() * box.width() / wide)));
    painter.setFont(font);
    painter.setPen(style.color);
    painter.drawText(box, Qt::AlignVCenter | Qt::AlignRight, m_text);
}

}  // namespace vorna
