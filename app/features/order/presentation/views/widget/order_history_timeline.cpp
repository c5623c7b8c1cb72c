/*
 * Measures and paints a vertical status history whose height depends on the width it is given.
 * layoutRows turns the entries into texts and heights for one width; heightForWidth and through it
 * both size hints take the total from there, and paintEvent runs it again with the real width to
 * place the drawing. The rows are worked out anew on each call, so measuring and painting stay in
 * step only while both go through layoutRows. Its rows have the same indexes as m_rows, with the
 * newest entry at 0.
 */
#include "order_history_timeline.h"

#include "features/order/api/order_status_v2.h"

#include "core/text/wrapped_lines.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/utils/date_utils.h"
#include "core/widget/kit/height_follows_width.h"
#include "l10n/l10n.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vorna {

namespace {

// Diameter of the badge and also the least height of a row, so badges never overlap however short
// the texts are.
constexpr qreal kTimelineBadge = 28;
constexpr qreal kTimelineIcon = 15;
constexpr qreal kTimelineConnector = 2;
constexpr qreal kTimelineTextGap = Spacing::s12;
constexpr qreal kTimelineRowGap = Spacing::s14;
// Opacity of the newest row's fills. readableOnWash gets the same value, so the ink is chosen
// against the wash that is really painted.
constexpr qreal kTimelineWash = 0.15;
// The width asked before a layout gave one.
constexpr int kTimelineHintWidth = 320;

}  // namespace

// Texts and geometry of one entry at one width; top counts from the widget's upper edge.
struct OrderHistoryTimeline::Row
{
    qreal top = 0;
    qreal height = 0;
    QString label;
    QString description;
    QString time;
    qreal labelHeight = 0;
    qreal descriptionHeight = 0;
};

// Takes the entries oldest first and copies them through reverse iterators. layoutRows and
// paintEvent rely on the newest being at index 0 to find the row with the tag.
OrderHistoryTimeline::OrderHistoryTimeline(std::vector<OrderStatusHistoryEntry> entries,
                                           QWidget *parent)
    : KitWidget(parent)
    , m_rows(entries.rbegin(), entries.rend())
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Stacks the rows downwards: each top is the previous top plus that row's height and the gap. Rows
// 40 and 28 high start at 0 and at 40 plus the gap.
std::vector<OrderHistoryTimeline::Row> OrderHistoryTimeline::layoutRows(int width) const
{
    const qreal scale = textScale();
    // A width narrower than badge and gap would go negative here, so at least 1 is left for
    // wrapping.
    const qreal textWidth = std::max<qreal>(1, width - kTimelineBadge - kTimelineTextGap);
    // Only font and line height are needed for measuring, so the styles are made with an empty
    // colour.
    const QFont labelFont = smSemibold({}).font(scale);
    const QFont detailFont = xsRegular({}).font(scale);
    const qreal labelLine = smSemibold({}).lineHeight(scale);
    const qreal detailLine = xsRegular({}).lineHeight(scale);
    std::vector<Row> rows;
    qreal y = 0;
    for (const OrderStatusHistoryEntry &entry : m_rows) {
        Row row;
        row.top = y;
        row.label = orderStatusV2Label(this, entry.status);
        row.description = orderStatusV2HistoryDesc(this, entry.status);
        // An entry without a time keeps an empty text, which takes no line below and is not drawn.
        if (entry.at)
            row.time = formatInKathmandu(*entry.at, QStringLiteral("dd MMM, HH:mm"));
        // The newest row's tag takes room beside its label.
        const qreal tag = rows.empty()
                              ? QFontMetricsF(detailFont).horizontalAdvance(l10n::etaNow(this)) +
                                    Spacing::s16 + Spacing::s8
                              : 0;
        row.labelHeight = labelLine * wordWrappedLineCount(row.label, labelFont,
                                                           std::max<qreal>(1, textWidth - tag));
        row.descriptionHeight =
            row.description.isEmpty()
                ? 0
                : detailLine * wordWrappedLineCount(row.description, detailFont, textWidth);
        // The texts decide the height once they outgrow the badge: 20 for the label and 16 for the
        // time give 36, while a label of 20 alone gives 28.
        row.height = std::max(kTimelineBadge, row.labelHeight + row.descriptionHeight +
                                                  (row.time.isEmpty() ? 0 : detailLine));
        y += row.height + kTimelineRowGap;
        rows.push_back(row);
    }
    return rows;
}

int OrderHistoryTimeline::heightForWidth(int width) const
{
    const std::vector<Row> rows = layoutRows(width);
    // The last row's end leaves out the gap that layoutRows adds after each row; rounding up keeps
    // a fraction of a pixel from being cut off.
    return rows.empty() ? 0 : int(std::ceil(rows.back().top + rows.back().height));
}

QSize OrderHistoryTimeline::sizeHint() const
{
    const int width = hintWidth(*this, kTimelineHintWidth);
    return {width, heightForWidth(width)};
}

QSize OrderHistoryTimeline::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout make the widget as narrow as it likes, while the height
    // is still asked for the hint width.
    return {0, heightForWidth(hintWidth(*this, kTimelineHintWidth))};
}

void OrderHistoryTimeline::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    refitHeight(*this, *event);
}

void OrderHistoryTimeline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const qreal scale = textScale();
    const std::vector<Row> rows = layoutRows(width());
    const qreal textLeft = kTimelineBadge + kTimelineTextGap;
    const qreal textWidth = std::max<qreal>(1, width() - textLeft);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const Row &row = rows[index];
        const bool newest = index == 0;
        const OrderStatus &status = m_rows[index].status;
        const QColor color = orderStatusV2Color(this, status);
        // The newest row's badge and tag are washed with its colour.
        const QColor ink =
            newest ? readableOnWash(color, kTimelineWash, colors.surface, colors.textContrast)
                   : readableOn(color, colors.surface, colors.textContrast);
        // The line runs from the badge's lower edge to the next row's top. A row is at least as
        // high as the badge, so the length is never less than the row gap.
        if (index + 1 < rows.size()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.divider);
            painter.drawRect(QRectF(kTimelineBadge / 2 - kTimelineConnector / 2,
                                    row.top + kTimelineBadge, kTimelineConnector,
                                    rows[index + 1].top - row.top - kTimelineBadge));
        }
        const QRectF badge(0, row.top, kTimelineBadge, kTimelineBadge);
        painter.setPen(Qt::NoPen);
        painter.setBrush(newest ? withOpacity(color, kTimelineWash) : colors.surfaceMuted);
        painter.drawEllipse(badge);
        paintVornaIcon(painter, badge, orderStatusV2Icon(status), kTimelineIcon, ink);

        const TextStyle label = smSemibold(newest ? ink : colors.textPrimary);
        painter.setFont(label.font(scale));
        painter.setPen(label.color);
        // Width of the widest wrapped line, which the tag is placed after. It is measured with the
        // painter's font, so the label font has to be set before; the huge height leaves the
        // wrapping unbounded downwards.
        const qreal labelWidth =
            QFontMetricsF(painter.font())
                .boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, row.label)
                .width();
        painter.drawText(QRectF(textLeft, row.top, textWidth, row.labelHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.label);
        // Runs down through description and time in the order in which layoutRows added up their
        // heights.
        qreal y = row.top + row.labelHeight;
        if (newest) {
            const TextStyle tagStyle = xsSemibold(ink);
            const QFont tagFont = tagStyle.font(scale);
            const QString tag = l10n::etaNow(this);
            const qreal tagWidth = QFontMetricsF(tagFont).horizontalAdvance(tag) + Spacing::s16;
            const qreal tagHeight = tagStyle.lineHeight(scale) + Spacing::s4;
            // The pill follows the label but is held back at the widget's right edge, and is
            // centred on the label's first line even when the label wraps.
            const QRectF pill(std::min(textLeft + labelWidth + Spacing::s8, width() - tagWidth),
                              row.top + (smSemibold({}).lineHeight(scale) - tagHeight) / 2,
                              tagWidth, tagHeight);
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(color, kTimelineWash));
            painter.drawRoundedRect(pill, tagHeight / 2, tagHeight / 2);
            painter.setFont(tagFont);
            painter.setPen(ink);
            painter.drawText(pill, Qt::AlignCenter, tag);
        }
        const TextStyle detail = xsRegular(colors.textTertiary);
        painter.setFont(detail.font(scale));
        painter.setPen(detail.color);
        if (!row.description.isEmpty()) {
            painter.drawText(QRectF(textLeft, y, textWidth, row.descriptionHeight),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.description);
            y += row.descriptionHeight;
        }
        if (!row.time.isEmpty())
            painter.drawText(QRectF(textLeft, y, textWidth, detail.lineHeight(scale)),
                             Qt::AlignLeft | Qt::AlignTop, row.time);
    }
}

}  // namespace vorna
