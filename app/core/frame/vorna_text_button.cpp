/*
 * Shows a label that comes either as plain text or from a key which readTextKeys resolves into the
 * same m_label. Measuring and painting share labelStyle, lineHeight and the padding constants, so
 * the height reported for a width fits the lines drawn at that width. A change of label therefore
 * asks for a new layout, while a change of colours only repaints.
 */
#include "vorna_text_button.h"

#include "core/text/text_line_height.h"
#include "core/text/wrapped_lines.h"
#include "core/theme/readable_color.h"
#include "core/widget/kit/height_follows_width.h"

#include <QPainter>
#include <QResizeEvent>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kTextButtonPaddingAcross = 16;
constexpr int kTextButtonPaddingDown = 10;

}  // namespace

VornaTextButton::VornaTextButton(QString label, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
{
    // As wide as its label where there is room, down to its widest word where there is not.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    showLabel(label);
}

VornaTextButton::VornaTextButton(TextKey label, std::function<void()> onTap, QWidget *parent)
    : VornaTextButton(QString(), std::move(onTap), parent)
{
    // The delegated constructor starts with an empty label; it stays empty if the key yields no
    // text yet.
    m_key = std::move(label);
    readTextKeys();
}

void VornaTextButton::setLabel(const QString &label)
{
    // The key is dropped first: left in place, the next readTextKeys would put its text back over
    // this label.
    m_key = {};
    showLabel(label);
}

void VornaTextButton::readTextKeys()
{
    // An unchanged text is skipped, which spares a new layout.
    if (const std::optional<QString> label = m_key.read(this); label && *label != m_label)
        showLabel(*label);
}

void VornaTextButton::showLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

void VornaTextButton::setColors(ColorRole label, ColorRole background)
{
    m_colors = {label, background};
    update();
}

void VornaTextButton::setGround(std::function<QColor()> ground)
{
    m_ground = std::move(ground);
    update();
}

TextStyle VornaTextButton::labelStyle() const
{
    // A ground set by setGround wins over the background role of setColors, of which only the
    // label role then counts. The function runs whenever the style is needed, for measuring too,
    // so what it captures must stay valid as long as the button uses it.
    if (m_ground) {
        const QColor label =
            m_colors ? resolveColor(m_colors->first, theme()) : theme().primaryOnSurface;
        return smSemibold(readableOn(label, m_ground(), theme().textContrast));
    }
    if (!m_colors)
        return smSemibold(theme().primaryOnSurface);
    return smSemibold(readableOn(resolveColor(m_colors->first, theme()),
                                 resolveColor(m_colors->second, theme()), theme().textContrast));
}

qreal VornaTextButton::lineHeight() const
{
    // Never lower than a line of the label itself: Devanagari stands taller than the style.
    return qMax(labelStyle().lineHeight(textScale()),
                textLineHeight(fontOf(labelStyle()), m_label));
}

// At width 120 the label has 88 px to wrap in; two lines of 20 px then give 2 × 20 + 20 = 60. The
// qMax keeps the wrapping width positive when the padding takes all the room.
int VornaTextButton::heightForWidth(int width) const
{
    const int lines = wordWrappedLineCount(m_label, fontOf(labelStyle()),
                                           qMax(1, width - 2 * kTextButtonPaddingAcross));
    return qCeil(lines * lineHeight()) + 2 * kTextButtonPaddingDown;
}

QSize VornaTextButton::sizeHint() const
{
    const QFontMetricsF metrics(fontOf(labelStyle()));
    // The spare pixel keeps rounding from wrapping a label at its natural width: an advance of
    // 57.3 gives 58 + 1 + 32 = 91.
    const int natural =
        qCeil(metrics.horizontalAdvance(m_label)) + 1 + 2 * kTextButtonPaddingAcross;
    // Fixed vertically: the layout takes the height at the width it gave.
    return {natural, heightForWidth(hintWidth(*this, natural))};
}

QSize VornaTextButton::minimumSizeHint() const
{
    // The least width fits the widest word, but the height is taken at the present width if that
    // is larger, so a wide button does not demand the height of a narrow one.
    const int least = widestWordWidth(m_label, fontOf(labelStyle())) + 2 * kTextButtonPaddingAcross;
    return {least, heightForWidth(qMax(least, width()))};
}

void VornaTextButton::resizeEvent(QResizeEvent *event)
{
    KitPressable::resizeEvent(event);
    refitHeight(*this, *event);
}

void VornaTextButton::paintEvent(QPaintEvent *)
{
    const TextStyle style = labelStyle();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(style.color);
    drawCentredWordWrapped(painter, m_label, fontOf(style), {qreal(kTextButtonPaddingAcross), 0},
                           width() - 2 * kTextButtonPaddingAcross, height(), lineHeight());
    // The ring takes the label's resolved colour only after setColors; with a ground alone it
    // keeps the default. Half the height as radius makes the pill.
    if (m_colors)
        paintFocusRing(painter, QRectF(rect()), height() / 2.0, style.color);
    else
        paintFocusRing(painter, QRectF(rect()), height() / 2.0);
}

}  // namespace vorna
