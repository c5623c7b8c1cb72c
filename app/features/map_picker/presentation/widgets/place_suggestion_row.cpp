/*
 * Paints one tappable suggestion: a pin icon, then the description cut with an ellipsis to the
 * room left. Whether the row takes taps is first set from its place id and can be changed later
 * from outside; paintEvent reads that state each time to choose the colours and the hover fill.
 */
#include "place_suggestion_row.h"

#include "core/theme/readable_color.h"
#include "core/widget/kit/vorna_icon.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kSuggestionRowSide = 12;
constexpr int kSuggestionIcon = 22;
constexpr int kSuggestionGap = 12;
constexpr int kSuggestionMinHeight = 48;

TextStyle suggestionStyle(const VornaTheme &theme, bool enabled)
{
    return smRegular(enabled ? theme.textPrimary : theme.textMuted);
}

}  // namespace

PlaceSuggestionRow::PlaceSuggestionRow(PlaceSuggestion suggestion, std::function<void()> onTap,
                                       QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_suggestion(std::move(suggestion))
{
    // The member is read here because the parameter has been moved from.
    setTapEnabled(!m_suggestion.placeId.isEmpty());
    setAccessibleName(m_suggestion.description);
    // Makes Qt repaint on mouse enter and leave, which the underMouse() check in paintEvent needs
    // to show and clear the fill.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PlaceSuggestionRow::sizeHint() const
{
    const qreal line = suggestionStyle(theme(), true).lineHeight(textScale());
    // A line of 20 gives 20 + 24 = 44 and is raised to 48; a line of 30 at a larger text scale
    // gives 54.
    return {240, qMax(kSuggestionMinHeight, qCeil(line) + 2 * kSuggestionRowSide)};
}

QSize PlaceSuggestionRow::minimumSizeHint() const
{
    return {kSuggestionIcon * 3, sizeHint().height()};
}

void PlaceSuggestionRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const bool enabled = isTapEnabled();
    if (underMouse() && enabled)
        painter.fillRect(rect(), colors.surfaceSubtle);
    const qreal iconSize = kSuggestionIcon * textScale();
    const QRectF icon(kSuggestionRowSide, (height() - iconSize) / 2, iconSize, iconSize);
    paintVornaIcon(painter, icon, {.name = QStringLiteral("location_on")}, iconSize,
                   readableOn(enabled ? colors.primaryOnSurface : colors.textMuted, colors.surface,
                              colors.markContrast));
    const TextStyle style = suggestionStyle(colors, enabled);
    const QFont font = fontOf(style);
    painter.setFont(font);
    painter.setPen(readableOn(style.color, colors.surface, colors.textContrast));
    const int left = qCeil(icon.right()) + kSuggestionGap;
    // At width 240 and scale 1 the icon ends at 34, so the text starts at 46 and has 182 left; the
    // floor of 0 covers very narrow rows.
    const QRect textBox(left, 0, qMax(0, width() - left - kSuggestionRowSide), height());
    const QString line =
        QFontMetrics(font).elidedText(m_suggestion.description, Qt::ElideRight, textBox.width());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
    paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 8);
}

}  // namespace vorna
