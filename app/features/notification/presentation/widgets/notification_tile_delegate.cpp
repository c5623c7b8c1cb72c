/*
 * Lays out and paints one inbox entry: icon, wrapped text, a line with role and time, and a dot
 * while it is unseen. measure() breaks the text into lines for a width and scale and keeps them in
 * a TileLayout, and paintCard() draws from that layout without wrapping again. Both compute
 * positions from the same constants and text styles, so a change to one must be matched in the
 * other, or text is painted outside the height that was reserved.
 */
#include "notification_tile_delegate.h"

#include "features/notification/data/models/notification_model.h"

#include "core/bloc/media_settings.h"
#include "core/format/time_calculator.h"
#include "core/notifications/notification_icon.h"
#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kTileSide = 16;
constexpr int kTileVertical = 12;
constexpr int kTileGap = 12;
constexpr int kTileMetaGap = 4;
constexpr int kTileDot = 8;
constexpr int kTileMaxLines = 6;
// The opacity of the primary colour laid over the page's background in an unseen row.
constexpr qreal kTileTint = 0.06;

// The weight depends on seen, so marking an entry seen can move its line breaks and change its
// row's height.
TextStyle tileTextStyle(bool seen)
{
    return {.family = QString::fromLatin1(kTextFamily),
            .size = 14,
            .weight = seen ? 400 : 600,
            .height = 1.35,
            .color = {}};
}

TextStyle tileMetaStyle()
{
    return {.family = QString::fromLatin1(kTextFamily),
            .size = 12,
            .weight = 600,
            .height = 1.3,
            .color = {}};
}

}  // namespace

struct NotificationTileDelegate::TileLayout final : CardListDelegate::Layout
{
    std::unique_ptr<QTextLayout> text;
    int lines = 0;  // shown; the last ends in an ellipsis when the text is cut
    // True when text was left over after the last line kept.
    bool cut = false;
    qreal textHeight = 0;
    int textLeft = 0;
    int textWidth = 0;
};

NotificationTileDelegate::NotificationTileDelegate(PagedListView *view,
                                                   NotificationAudience current)
    : CardListDelegate(view, [view] { return view->textScale(); })
    , m_view(view)
    , m_current(current)
{}

NotificationTileDelegate::~NotificationTileDelegate() = default;

bool NotificationTileDelegate::isDimmed(const NotificationModel &item) const
{
    const NotificationTarget &target = item.target();
    const std::optional<NotificationAudience> audience = target.effectiveAudience();
    // An entry without an audience is not dimmed; the first test also guards reading the optional.
    return audience && *audience != m_current && !target.opensInAnyRole();
}

std::shared_ptr<const CardListDelegate::Layout>
NotificationTileDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    const NotificationModel *row = RowListModel<NotificationModel>::rowAt(index);
    // An index without a row gets a plain Layout, not a TileLayout. paintCard must go on returning
    // early for such an index, before its cast.
    if (!row)
        return std::make_shared<Layout>();
    const NotificationModel &item = *row;
    auto made = std::make_unique<TileLayout>();
    TileLayout &layout = *made;
    layout.textLeft = kTileSide + int(notificationIconExtent(kIconSize)) + kTileGap;
    const int right = kTileSide + (item.seen ? 0 : kTileDot + kTileGap);
    // Only an unseen row gives up room for the dot. With a width of 360 and an icon extent of 40,
    // the text starts at 68 and is 360 - 68 - 36 = 256 wide unseen, or 276 seen. The minimum of 1
    // keeps the width positive in a very narrow list.
    layout.textWidth = qMax(1, width - layout.textLeft - right);
    layout.text =
        std::make_unique<QTextLayout>(item.notification, tileTextStyle(item.seen).font(scale));
    QTextOption wrap;
    // A word longer than the line, such as a long address, is broken inside rather than running
    // out of the tile.
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.text->setTextOption(wrap);
    const bool stacked = useStackedLayout(m_view);
    const qreal lineHeight = tileTextStyle(item.seen).lineHeight(scale);
    layout.text->beginLayout();
    while (true) {
        QTextLine line = layout.text->createLine();
        if (!line.isValid())
            break;
        // The limit is tested after a further line was created, so cut means that text really
        // remains. Six lines of text end at the invalid line with cut false; nine stop here with
        // lines at 6 and cut true. The stacked layout has no limit.
        if (!stacked && layout.lines == kTileMaxLines) {
            layout.cut = true;
            break;
        }
        line.setLineWidth(layout.textWidth);
        // Lines are placed by the style's line height, not the font's own, so that textHeight
        // below is exact.
        line.setPosition({0, layout.lines * lineHeight});
        ++layout.lines;
    }
    layout.text->endLayout();
    // An empty text still takes up one line.
    layout.textHeight = qMax(1, layout.lines) * lineHeight;
    const qreal content = layout.textHeight + kTileMetaGap + tileMetaStyle().lineHeight(scale);
    // The last 1 is the divider's pixel. Two text lines of 18.9 and a meta line of 15.6 give 37.8
    // + 4 + 15.6 = 57.4, rounded up to 58, and with 24 of padding a row of 83.
    layout.height =
        qCeil(qMax<qreal>(notificationIconExtent(kIconSize), content)) + 2 * kTileVertical + 1;
    return made;
}

void NotificationTileDelegate::paintCard(QPainter &painting, const QStyleOptionViewItem &option,
                                         const QModelIndex &index, const Layout &measured,
                                         qreal scale) const
{
    const NotificationModel *item = RowListModel<NotificationModel>::rowAt(index);
    if (!item)
        return;
    QPainter *painter = &painting;
    const VornaTheme &theme = VornaTheme::of(m_view);
    // The painter's origin is the row's top left.
    const QRect row(QPoint(0, 0), option.rect.size());
    const auto &layout = static_cast<const TileLayout &>(measured);
    const bool dimmed = isDimmed(*item);
    const std::optional<NotificationAudience> audience = item->target().effectiveAudience();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The page frame's background, under the list.
    const QColor page = theme.surfaceMuted;
    // The text, meta and dot colours are fitted to this colour, so it must be what really lies
    // beneath them. A seen row is not filled, as the page's colour is already there.
    QColor background = page;
    if (!item->seen) {
        background = composeOver(withOpacity(theme.primary, kTileTint), page);
        painter->fillRect(row, background);
    }

    const std::optional<NotificationKind> kind = item->target().kind();
    const VornaIcon icon =
        kind ? kind->icon : VornaIcon{QStringLiteral("notifications_none"), true};
    const qreal content = qMax(layout.textHeight + kTileMetaGap + tileMetaStyle().lineHeight(scale),
                               notificationIconExtent(kIconSize));
    const QPointF iconAt(row.left() + kTileSide, row.top() + kTileVertical);
    paintNotificationIcon(*painter, iconAt, icon, audience, kIconSize, dimmed, background, theme);

    const QColor textColor =
        readableOn(dimmed ? theme.textTertiary : theme.textPrimary, background, theme.textContrast);
    painter->setPen(textColor);
    const QPointF textAt(row.left() + layout.textLeft, row.top() + kTileVertical);
    if (layout.cut && layout.lines > 0) {
        // Every line but the last as laid out; the last cut with an ellipsis.
        for (int line = 0; line + 1 < layout.lines; ++line)
            layout.text->lineAt(line).draw(painter, textAt);
        const QTextLine last = layout.text->lineAt(layout.lines - 1);
        const QFontMetricsF metrics(layout.text->font());
        // Takes everything from the start of the last kept line, so the ellipsis stands for all
        // the text cut off. simplified() turns line breaks into spaces, which a single drawn line
        // needs.
        const QString rest = item->notification.mid(last.textStart());
        const QString elided =
            metrics.elidedText(rest.simplified(), Qt::ElideRight, layout.textWidth);
        painter->setFont(layout.text->font());
        // drawText at a point expects the baseline, hence the ascent added to the line's top.
        painter->drawText(QPointF(textAt.x(), textAt.y() + last.y() + last.ascent()), elided);
    } else {
        layout.text->draw(painter, textAt);
    }

    const QString role =
        audience ? notification_audience::label(m_view, *audience) : l10n::notifAnyRole(m_view);
    const QString meta = role + QStringLiteral(" · ") + timeAgo(m_view, item->createdAt);
    const QColor metaBase =
        audience ? notification_audience::color(*audience) : theme.textSecondary;
    painter->setFont(tileMetaStyle().font(scale));
    painter->setPen(readableOn(metaBase, background, theme.textContrast));
    const QRectF metaBox(textAt.x(), textAt.y() + layout.textHeight + kTileMetaGap,
                         layout.textWidth, tileMetaStyle().lineHeight(scale));
    painter->drawText(
        metaBox, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(painter->font()).elidedText(meta, Qt::ElideRight, layout.textWidth));

    if (!item->seen) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(readableOn(theme.primary, background, theme.markContrast));
        // The dot is centred on the content without the rounding up: for a content of 57.4 that is
        // 12 + 28.7 = 40.7 from the top.
        const qreal centreY = row.top() + kTileVertical + content / 2;
        painter->drawEllipse(QPointF(row.right() - kTileSide - kTileDot / 2.0, centreY),
                             kTileDot / 2.0, kTileDot / 2.0);
    }

    painter->setPen(QPen(theme.divider, 1));
    // The half pixel centres the one-pixel pen on the row's last pixel line: in a row 83 high,
    // bottom() is 82 and the line covers 82 to 83.
    painter->drawLine(QPointF(row.left() + kDividerIndent, row.bottom() + 0.5),
                      QPointF(row.right(), row.bottom() + 0.5));

    if ((option.state & QStyle::State_HasFocus) && m_view->hasFocus()) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(KitInk::focusRing(theme), 2));
        // The bottom is drawn in by one more than the other sides, so the two-pixel ring stays
        // clear of the divider.
        painter->drawRoundedRect(QRectF(row).adjusted(2, 2, -2, -3), 6, 6);
    }
    painter->restore();
}

}  // namespace vorna
