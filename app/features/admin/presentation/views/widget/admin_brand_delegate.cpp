/*
 * Measures and paints brand cards directly, without a widget for each row. measure turns a row, a
 * width and a text scale into rectangles and one hit box for the switch; paintCard draws from
 * those same rectangles, so the painted switch and its clickable area coincide. Both build the
 * fonts from the same styles and scale, and must go on doing so, or the text would no longer fit
 * the measured boxes. An index without a row gets a default layout and paints nothing.
 */
#include "admin_brand_delegate.h"

#include "features/admin/presentation/views/admin_catalog_card_parts.h"

#include "core/bloc/media_settings.h"
#include "core/frame/vorna_card.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/buttons/kit_switch.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/lists/row_list_model.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace vorna {

namespace {

constexpr int kBrandPadding = Spacing::s14;
constexpr int kBrandGap = Spacing::s10;
constexpr int kBrandSwitchWidth = 48;
constexpr int kBrandSwitchHeight = 28;

}  // namespace

// The rectangles count from the card's own top left corner. An empty sizeText marks a brand
// without a size, and paintCard then skips that line.
struct AdminBrandDelegate::BrandLayout final : Layout
{
    QRect card;
    QRect name;
    QRect size;
    QRect toggle;
    QString sizeText;
};

AdminBrandDelegate::AdminBrandDelegate(const QWidget *context, QAbstractItemView *view)
    : CardListDelegate(view, [context] { return MediaSettings::of(context).textScale; })
    , m_context(context)
{}

std::shared_ptr<const CardListDelegate::Layout>
AdminBrandDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    auto layout = std::make_shared<BrandLayout>();
    const AdminBrandListRow *row = RowListModel<AdminBrandListRow>::rowAt(index);
    if (!row)
        return layout;
    const VornaTheme &theme = VornaTheme::of(m_context);
    const QFont nameFont = mdSemibold(theme.textPrimary).font(scale);
    const QFont sizeFont = smRegular(theme.textSecondary).font(scale);
    const int textLeft = kBrandPadding;
    // The name and size share what the paddings, the switch and the gap before it leave over. The
    // floor of 40 keeps the width positive in a very narrow view.
    const int textWidth = std::max(40, width - 2 * kBrandPadding - kBrandSwitchWidth - Spacing::s12);
    int y = kBrandPadding;
    // The height of 100000 is only room for wrapping; boundingRect returns the height that the
    // wrapped name really takes.
    layout->name = QFontMetrics(nameFont).boundingRect(QRect(textLeft, y, textWidth, 100000),
                                                        Qt::TextWordWrap, row->brand.name);
    // boundingRect may come back narrower than the space offered. Restoring the full width makes
    // drawText wrap at the same places as the measurement.
    layout->name.setWidth(textWidth);
    // QRect::bottom() is the last row inside the rectangle, so one more is the first free one: top
    // 14 and height 20 give bottom 33 and the next y 34.
    y = layout->name.bottom() + 1;
    if (row->brand.sizeKg) {
        layout->sizeText = adminBrandSizeText(*row->brand.sizeKg);
        y += Spacing::s4;
        layout->size = QRect(textLeft, y, textWidth, QFontMetrics(sizeFont).height());
        y = layout->size.bottom() + 1;
    }
    // A short name must not make the card lower than the switch with its padding, so the taller of
    // the two decides.
    const int cardHeight = std::max(y, kBrandPadding + kBrandSwitchHeight) + kBrandPadding;
    layout->card = QRect(0, 0, width, cardHeight);
    layout->toggle = QRect(width - kBrandPadding - kBrandSwitchWidth,
                           (cardHeight - kBrandSwitchHeight) / 2, kBrandSwitchWidth,
                           kBrandSwitchHeight);
    // The gap counts towards the row's height but not the card's rectangle, which leaves it blank
    // between two cards.
    layout->height = cardHeight + kBrandGap;
    // While a write of this row runs, the hit box is disabled, in step with the faded switch in
    // paintCard.
    layout->hits = {{.box = layout->toggle,
                     .action = kSwitchAction,
                     .name = row->brand.name,
                     .enabled = !row->writing}};
    return layout;
}

void AdminBrandDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index, const Layout &measured,
                                   qreal scale) const
{
    const AdminBrandListRow *row = RowListModel<AdminBrandListRow>::rowAt(index);
    if (!row)
        return;
    // The cast holds because measure creates a BrandLayout on each of its paths.
    const auto &layout = static_cast<const BrandLayout &>(measured);
    const VornaTheme &theme = VornaTheme::of(m_context);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen one pixel wide is centred on its path, so the half-pixel inset keeps the whole border
    // inside the card.
    const QRectF card = QRectF(layout.card).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(card, VornaCard::radius, VornaCard::radius);
    // The focus ring lies one pixel further in, so it is drawn within the card's own bounds.
    if (option.state & QStyle::State_HasFocus) {
        painter.setPen(QPen(readableOn(theme.primary, theme.surfaceMuted, theme.markContrast), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), VornaCard::radius, VornaCard::radius);
    }
    painter.setPen(theme.textPrimary);
    painter.setFont(mdSemibold(theme.textPrimary).font(scale));
    painter.drawText(layout.name, Qt::TextWordWrap, row->brand.name);
    if (!layout.sizeText.isEmpty()) {
        painter.setPen(theme.textSecondary);
        painter.setFont(smRegular(theme.textSecondary).font(scale));
        painter.drawText(layout.size, Qt::AlignLeft | Qt::AlignVCenter, layout.sizeText);
    }
    // The switch: the track in the palette's primary colour while on, the knob on its side.
    if (row->writing)
        painter.setOpacity(0.5);
    // For a pending write the opacity has just been halved. The texts are already painted, so only
    // the switch fades, and restore() lifts it again before the next card.
    const QRectF track(layout.toggle);
    const bool on = row->brand.isActive;
    // As the kit's switch draws it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? KitSwitch::onTrackColor(theme) : KitInk::controlEdge(theme));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // With a track 28 high the knob is 20 across, with 4 above and below. In the 48 wide track it
    // starts 4 from the left edge when off and 24 from it when on.
    const qreal knob = track.height() - 8;
    const qreal knobX = on ? track.right() - 4 - knob : track.left() + 4;
    painter.setBrush(theme.surface);
    painter.drawEllipse(QRectF(knobX, track.top() + 4, knob, knob));
    painter.restore();
}

}  // namespace vorna
