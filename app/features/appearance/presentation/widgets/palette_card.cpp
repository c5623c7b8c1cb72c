/*
 * Paints a palette card by hand, from the box up to the focus ring, later parts over earlier ones.
 * Surface, border and text take the theme in force, while the swatches and the mark take the
 * card's own palette, so a card keeps its colours whichever palette is active. Selection is set
 * from outside and affects only the painting and the accessible state.
 */
#include "palette_card.h"

#include "core/theme/app_theme.h"
#include "core/widget/kit/vorna_icon.h"

#include <QPainter>

namespace vorna {

namespace {

constexpr qreal kCardRadius = 14;
constexpr qreal kCardBorder = 2;
constexpr qreal kCardPadding = 12;
constexpr qreal kSwatch = 22;
constexpr qreal kCheck = 22;

}  // namespace

PaletteCard::PaletteCard(VornaPaletteSeed seed, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_seed(std::move(seed))
{
    setFixedHeight(cardHeight);
    // The width comes from the layout alone, so a long label cannot widen its column.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Palette names are the same in every language.
    setAccessibleName(m_seed.label);
}

void PaletteCard::setSelected(bool selected)
{
    // The page calls this on each card for each state; the early return limits repaints and
    // announcements to cards whose selection really changed.
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
    announceCheckedChange();
}

QColor PaletteCard::markColor() const
{
    const bool dark = AppThemeData::of(this).isDark();
    // Looked up by the card's own key; only the brightness comes from the theme in force.
    const AppThemeData themeOfCard =
        dark ? AppTheme::themeForDark(m_seed.key) : AppTheme::themeForLight(m_seed.key);
    return themeOfCard.vornaTheme ? themeOfCard.vornaTheme->primaryOnSurface : m_seed.primary;
}

QSize PaletteCard::sizeHint() const
{
    return {160, cardHeight};
}

void PaletteCard::paintEvent(QPaintEvent *)
{
    const VornaTheme &colors = theme();
    const QColor mark = markColor();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its outline, so the box is inset by half the border, 1 px, to keep the
    // whole stroke inside the widget.
    const QRectF box = QRectF(rect()).adjusted(kCardBorder / 2, kCardBorder / 2, -kCardBorder / 2,
                                               -kCardBorder / 2);
    painter.setPen(QPen(m_selected ? mark : colors.border, kCardBorder));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(box, kCardRadius, kCardRadius);

    painter.setPen(QPen(colors.border, 1));
    // Both swatch centres lie at y = 23, the first at x = 23 and the second at 51, which leaves 6
    // px between the circles.
    const QPointF first(kCardPadding + kSwatch / 2, kCardPadding + kSwatch / 2);
    painter.setBrush(m_seed.primary);
    painter.drawEllipse(first, kSwatch / 2, kSwatch / 2);
    painter.setBrush(m_seed.accent);
    painter.drawEllipse(first + QPointF(kSwatch + 6, 0), kSwatch / 2, kSwatch / 2);
    if (m_selected) {
        const QRectF check(width() - kCardPadding - kCheck, kCardPadding, kCheck, kCheck);
        paintVornaIcon(painter, check, VornaIcon{QStringLiteral("check_circle")}, kCheck, mark);
    }

    const TextStyle style = smSemibold(colors.textPrimary);
    const QFont font = fontOf(style);
    painter.setFont(font);
    painter.setPen(style.color);
    // The label starts at 12 + 22 + 8 = 42 and its box is 95 - 42 - 12 + 4 = 45 high, so it ends 8
    // px above the card's bottom.
    const qreal labelTop = kCardPadding + kSwatch + 8;
    const QRectF labelBox(kCardPadding, labelTop, width() - 2 * kCardPadding,
                          cardHeight - labelTop - kCardPadding + 4);
    const QString shown =
        QFontMetrics(font).elidedText(m_seed.label, Qt::ElideRight, int(labelBox.width()));
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter, shown);
    paintFocusRing(painter, QRectF(rect()).adjusted(4, 4, -4, -4), kCardRadius - 4);
}

}  // namespace vorna
