/*
 * Draws the three pressable controls of the About page by hand: a link row, a social button and
 * the version line. Taps go to KitPressable, which gets the callback in each constructor; the
 * classes here add text, size and painting. The row and the button resolve a TextKey in
 * readTextKeys and keep the result in m_text, which painting and the accessible name share, while
 * the version line is given its text by setText. Text colours pass through readableOn at paint
 * time, so they follow the current theme.
 */
#include "about_controls.h"

#include "core/frame/vorna_card.h"
#include "core/text/cus_text_style.h"
#include "core/text/text_line_height.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/page_ink.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

// Shared by the size hints and the paint code, so a change here moves both together.
constexpr int kAboutRowPaddingH = 16;
constexpr int kAboutRowPaddingV = 14;
constexpr int kAboutChevron = 20;
constexpr int kSocialHeight = 44;
constexpr int kSocialIcon = 15;
constexpr int kSocialGap = 6;
constexpr qreal kSocialRadius = 12;

}  // namespace

AboutLinkRow::AboutLinkRow(TextKey label, bool last, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_label(std::move(label))
    , m_last(last)
{
    // The first read happens here, so the row has its text and accessible name before it is laid
    // out.
    readTextKeys();
}

// Keeps the old text when the key yields nothing. The geometry is updated as well as the paint,
// because sizeHint measures m_text.
void AboutLinkRow::readTextKeys()
{
    if (const std::optional<QString> text = m_label.read(this)) {
        m_text = *text;
        setAccessibleName(m_text);
        updateGeometry();
        update();
    }
}

QString AboutLinkRow::label() const
{
    return m_text;
}

// The taller of the text line and the chevron sets the height: with a line of 20 px or less it is
// 20 + 2 * 14 = 48. The fraction is rounded up so the text is not clipped.
QSize AboutLinkRow::sizeHint() const
{
    const qreal line = textLineHeight(fontOf(mdMedium(QColor())), m_text);
    return {200, qCeil(qMax<qreal>(line, kAboutChevron)) + 2 * kAboutRowPaddingV};
}

void AboutLinkRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    // Leaves 8 px between the label and the chevron: in a row 360 wide the text runs from 16 to
    // 316 and the chevron starts at 324.
    const QRectF text(kAboutRowPaddingH, 0, width() - 2 * kAboutRowPaddingH - kAboutChevron - 8,
                      height());
    painter.setFont(fontOf(mdMedium(QColor())));
    painter.setPen(readableOn(colors.textPrimary, colors.surface, colors.textContrast));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(painter.font()).elidedText(m_text, Qt::ElideRight, text.width()));
    paintVornaIcon(painter,
                   QRectF(width() - kAboutRowPaddingH - kAboutChevron,
                          (height() - kAboutChevron) / 2.0, kAboutChevron, kAboutChevron),
                   VornaIcon{QStringLiteral("chevron_right")}, kAboutChevron,
                   readableOn(colors.textSecondary, colors.surface, colors.markContrast));
    // The divider starts at the label's left edge and runs to the row's right edge, on the last
    // pixel line inside the row.
    if (!m_last)
        painter.fillRect(QRectF(kAboutRowPaddingH, height() - 1, width() - kAboutRowPaddingH, 1),
                         colors.divider);
    paintFocusRing(painter, rect(), 8);
}

AboutSocialButton::AboutSocialButton(VornaIcon icon, TextKey label, std::function<void()> onTap,
                                     QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_icon(std::move(icon))
    , m_label(std::move(label))
{
    readTextKeys();
    // Buttons stretch to share the width of their layout, while the height stays at the hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Only a repaint is needed here, since the size hints do not depend on the text.
void AboutSocialButton::readTextKeys()
{
    if (const std::optional<QString> text = m_label.read(this)) {
        m_text = *text;
        setAccessibleName(m_text);
        update();
    }
}

QSize AboutSocialButton::sizeHint() const
{
    return {120, kSocialHeight};
}

// Lets a narrow layout shrink the button down to its icon and side gaps, 15 + 2 * 6 = 27 px, with
// the label cut to fit.
QSize AboutSocialButton::minimumSizeHint() const
{
    return {kSocialIcon + 2 * kSocialGap, kSocialHeight};
}

void AboutSocialButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QColor ink = readableOn(colors.primaryOnSurface, colors.surface, colors.textContrast);
    painter.setPen(QPen(PageInk::onCard(colors).borderEdge, 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the centre of the 1 px pen on pixel centres, so the outline stays
    // sharp and inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSocialRadius,
                            kSocialRadius);
    const QFont font = fontOf(smSemibold(QColor()));
    const QFontMetricsF metrics(font);
    // Three gaps are taken off: left edge, between icon and label, right edge. A width of 120
    // leaves 120 - 18 - 15 = 87 for the label; below 33 the room is negative, hence the clamp to 0
    // when eliding.
    const qreal room = width() - 3 * kSocialGap - kSocialIcon;
    const QString shown = metrics.elidedText(m_text, Qt::ElideRight, qMax<qreal>(0, room));
    const qreal contentWidth = kSocialIcon + kSocialGap + metrics.horizontalAdvance(shown);
    // Icon and label are centred as one group, using the width of the label after it was cut.
    const qreal left = (width() - contentWidth) / 2;
    paintVornaIcon(painter, QRectF(left, (height() - kSocialIcon) / 2.0, kSocialIcon, kSocialIcon),
                   m_icon, kSocialIcon, ink);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(left + kSocialIcon + kSocialGap, 0, room, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    paintFocusRing(painter, rect(), kSocialRadius);
}

AboutVersionLine::AboutVersionLine(std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
{
}

// The new text changes the hinted width, so the layout is told as well as the painter.
void AboutVersionLine::setText(QString text)
{
    m_text = std::move(text);
    setAccessibleName(m_text);
    updateGeometry();
    update();
}

// The extra 8 by 4 px leave a small margin around the centred text, inside the focus ring.
QSize AboutVersionLine::sizeHint() const
{
    const QFont font = fontOf(smRegular(QColor()));
    const QFontMetricsF metrics(font);
    return {qCeil(metrics.horizontalAdvance(m_text)) + 8,
            qCeil(textLineHeight(font, m_text)) + 4};
}

void AboutVersionLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    painter.setFont(fontOf(smRegular(QColor())));
    // Contrast is measured against surfaceMuted here, unlike the other two controls, which use
    // surface.
    painter.setPen(readableOn(colors.textSecondary, colors.surfaceMuted, colors.textContrast));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
    paintFocusRing(painter, rect(), 6);
}

}  // namespace vorna
