/*
 * Measures and paints audit entries as cards in two steps. measure() reads the entry from the
 * model, wraps its texts to the row's width and stores texts, boxes and total height in a
 * RowLayout. paintCard() then draws from that layout and the current theme without going back to
 * the entry. Both steps must use the same fonts, scale, wrap flag and margins, or the text no
 * longer fits its boxes. All boxes are relative to the row's own top left corner.
 */
#include "audit_log_row_delegate.h"

#include "features/admin_monitor/data/models/audit_log_entry_model.h"

#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vorna {

namespace {

// Half of this margin lies above the card and half below, so the cards of two touching rows stand
// one whole margin apart.
constexpr int kAuditRowMargin = Spacing::s8;
constexpr int kAuditRowSide = Spacing::s16;
constexpr int kAuditRowPadding = Spacing::s14;
constexpr int kAuditRowGap = Spacing::s12;
constexpr int kAuditRowIcon = 22;
constexpr qreal kAuditRowRadius = Radius::r12;

// Actions and kinds are names without spaces ("dealer.suspend"): they break anywhere.
constexpr int kAuditRowWrap = Qt::TextWrapAnywhere;

// The height of the text once wrapped to the width; 100000 is merely a height no entry reaches, so
// the result isn't limited by it.
qreal auditTextHeight(const QFontMetricsF &metrics, qreal width, const QString &text)
{
    return metrics.boundingRect(QRectF(0, 0, width, 100000), kAuditRowWrap, text).height();
}

}  // namespace

// Holds copies of the entry's texts, so a layout stays valid on its own when the model's rows are
// replaced.
struct AuditLogRowDelegate::RowLayout final : CardListDelegate::Layout
{
    bool denied = false;
    QString title;
    QString subtitle;
    QString day;
    QRectF iconBox;
    QRectF titleBox;
    QRectF subtitleBox;
    QRectF dayBox;
};

AuditLogRowDelegate::AuditLogRowDelegate(PagedListView *view)
    : CardListDelegate(view, [view] { return view->textScale(); })
{}

AuditLogRowDelegate::~AuditLogRowDelegate() = default;

// Nepal is 5:45 ahead of UTC, so the day can differ from the one in the timestamp:
// 2026-12-11T18:30Z is 00:15 on the 12th there and gives "2026-12-12".
QString AuditLogRowDelegate::dayText(const AuditLogEntryModel &entry)
{
    return entry.at ? formatInKathmandu(*entry.at, QStringLiteral("yyyy-MM-dd"))
                    : QStringLiteral("—");
}

std::shared_ptr<const CardListDelegate::Layout>
AuditLogRowDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    const AuditLogEntryModel *entry = RowListModel<AuditLogEntryModel>::rowAt(index);
    if (!entry)
        return std::make_shared<Layout>();
    auto layout = std::make_shared<RowLayout>();
    layout->denied = entry->isDenied();
    layout->title = entry->action;
    layout->subtitle = entry->actorRole + QStringLiteral(" · ") + entry->entityType;
    layout->day = dayText(*entry);

    const qreal left = kAuditRowSide + kAuditRowPadding;
    // The width between the card's paddings. The floor of 80 keeps it positive when the row is
    // narrower than its own margins.
    const qreal inner = qMax<qreal>(80, width - 2 * left);
    const QFontMetricsF dayMetrics(xsRegular({}).font(scale));
    // The day takes its natural width, but at most a third of the inner width: 100 of 300. Beyond
    // that it wraps. The extra pixel keeps a fractional text width from breaking the last
    // character onto a second line.
    const qreal dayWidth = qMin(inner / 3, dayMetrics.horizontalAdvance(layout->day) + 1);
    const qreal textLeft = left + kAuditRowIcon + kAuditRowGap;
    // What the icon, the day and the two gaps beside the text leave over, and never less than 40.
    const qreal textWidth =
        qMax<qreal>(40, inner - kAuditRowIcon - dayWidth - 2 * kAuditRowGap);
    const QFontMetricsF titleMetrics(mdSemibold({}).font(scale));
    const QFontMetricsF subtitleMetrics(smRegular({}).font(scale));
    const qreal top = kAuditRowMargin / 2.0 + kAuditRowPadding;
    // At least one line high, so an empty action still holds its place and the subtitle doesn't
    // move up.
    const qreal titleHeight =
        qMax(auditTextHeight(titleMetrics, textWidth, layout->title), titleMetrics.height());
    const qreal subtitleHeight =
        qMax(auditTextHeight(subtitleMetrics, textWidth, layout->subtitle),
             subtitleMetrics.height());
    layout->titleBox = QRectF(textLeft, top, textWidth, titleHeight);
    layout->subtitleBox =
        QRectF(textLeft, top + titleHeight + Spacing::s4, textWidth, subtitleHeight);
    const qreal textHeight = titleHeight + Spacing::s4 + subtitleHeight;
    const qreal dayHeight = auditTextHeight(dayMetrics, dayWidth, layout->day);
    // The tallest of the texts, the day and the icon sets the body's height. The icon and the day
    // are centred in it, while the texts start at its top: in a body of 42 the 22 px icon begins
    // 10 below the top.
    const qreal body = qMax<qreal>(qMax(textHeight, dayHeight), kAuditRowIcon);
    layout->iconBox = QRectF(left, top + (body - kAuditRowIcon) / 2, kAuditRowIcon, kAuditRowIcon);
    layout->dayBox = QRectF(left + inner - dayWidth, top + (body - dayHeight) / 2, dayWidth,
                            dayHeight);
    // Rounded up, since a row height is a whole number and rounding down would cut into the bottom
    // margin: 70.2 becomes 71.
    layout->height = int(std::ceil(top + body + kAuditRowPadding + kAuditRowMargin / 2.0));
    return layout;
}

void AuditLogRowDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &, const Layout &measured,
                                    qreal scale) const
{
    const auto &layout = static_cast<const RowLayout &>(measured);
    const VornaTheme &theme = VornaTheme::of(view());
    // The pen, brush, font and render hint set below are undone by restore(), so they don't carry
    // over to whatever is drawn next with this painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(kAuditRowSide, kAuditRowMargin / 2.0,
                      option.rect.width() - 2 * kAuditRowSide, layout.height - kAuditRowMargin);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    // A 1 px pen is centred on its path; moved in by half a pixel, the border fills whole pixels
    // and stays inside the card.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kAuditRowRadius,
                            kAuditRowRadius);
    const QColor mark = layout.denied ? theme.danger : theme.accent;
    paintVornaIcon(painter, layout.iconBox,
                   {.name = layout.denied ? QStringLiteral("block")
                                          : QStringLiteral("check_circle")},
                   kAuditRowIcon, readableOn(mark, theme.surface, theme.markContrast));
    // Adds the wrap flag that the boxes were measured with; without it a long action would run out
    // of its box on one line.
    const auto drawText = [&painter, scale](const QRectF &box, const TextStyle &style,
                                            const QString &text, int flags) {
        painter.setFont(style.font(scale));
        painter.setPen(style.color);
        painter.drawText(box, flags | kAuditRowWrap, text);
    };
    const QColor muted = readableOn(theme.textSecondary, theme.surface, theme.textContrast);
    drawText(layout.titleBox,
             mdSemibold(readableOn(theme.textPrimary, theme.surface, theme.textContrast)),
             layout.title, Qt::AlignLeft | Qt::AlignTop);
    drawText(layout.subtitleBox, smRegular(muted), layout.subtitle, Qt::AlignLeft | Qt::AlignTop);
    drawText(layout.dayBox, xsRegular(muted), layout.day, Qt::AlignRight | Qt::AlignTop);
    // The ring needs both the focused row and a view that holds the keyboard focus. Its 2 px pen
    // is moved in by 1 so that it stays within the card's edge.
    if ((option.state & QStyle::State_HasFocus) && view()->hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(KitInk::focusRing(theme), 2));
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), kAuditRowRadius, kAuditRowRadius);
    }
    painter.restore();
}

}  // namespace vorna
