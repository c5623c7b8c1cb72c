/*
 * Measures and paints one merchant of the list as a card. measure() reads the row from the model,
 * then puts the finished strings, the warning flags and the sizes into a RowLayout, and
 * paintCard() draws from that layout without going back to the row. Both do their sums from the
 * same constants, so a margin or gap changed in one must be changed in the other too. The list
 * page builds its row text from the same line and note functions, which keeps it in step with the
 * card.
 */
#include "admin_dealer_row_delegate.h"

#include "features/admin_dealers/api/admin_dealer_row.h"

#include "core/text/cus_text_style.h"
#include "core/text/text_line_height.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kDealerRowSide = 4;
constexpr int kDealerRowGap = 8;
constexpr int kDealerRowPadding = 12;
constexpr int kDealerRowTextGap = 12;
constexpr int kDealerRowChevron = 20;
constexpr qreal kDealerRowRadius = 14;
constexpr qreal kDealerRowRightShare = 0.4;  // of the text's width, at most

// A row without readiness counts as not open, so its note falls through to the service area.
bool rowSetupOpen(const AdminDealerRow &row)
{
    return row.readiness && !row.readiness->ready;
}

qreal lineWidth(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

// The text is elided with the painter's font after setFont(), so the cut fits what is drawn at
// this scale. Text wider than the box ends in an ellipsis instead of running into the next column.
void drawLine(QPainter &painter, const TextStyle &style, qreal scale, const QRectF &box,
              const QString &text, Qt::Alignment alignment)
{
    painter.setFont(style.font(scale));
    painter.setPen(style.color);
    painter.drawText(box, alignment | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(painter.font()).elidedText(text, Qt::ElideRight, box.width()));
}

}  // namespace

QString adminDealerRowLine(const AdminDealerRow &row, const QWidget *context)
{
    const QString owner = row.owner ? row.owner->phone : l10n::adminMerchantNoOwnerShort(context);
    return row.code + QStringLiteral(" · ") + owner;
}

// With 3 of 5 steps done and ready unset, the note is the progress for 3 and 5. Once ready is set,
// or without readiness, it tells of the service area.
QString adminDealerRowNote(const AdminDealerRow &row, const QWidget *context)
{
    if (rowSetupOpen(row))
        return l10n::setupProgress(context, row.readiness->doneCount(), int(row.readiness->steps.size()));
    return row.hasServiceArea ? l10n::adminDealerServiceAreaDrawn(context)
                              : l10n::adminDealerServiceAreaNotDrawn(context);
}

// Must follow the same conditions as adminDealerRowNote(): the note's colour comes from here and
// its words from there.
bool adminDealerRowNoteWarns(const AdminDealerRow &row)
{
    return rowSetupOpen(row) || !row.hasServiceArea;
}

// Holds texts already in the interface's language and sizes taken from them, so a kept layout is
// stale once the language changes.
struct AdminDealerRowDelegate::RowLayout final : CardListDelegate::Layout
{
    QString name;
    QString line;
    bool noOwner = false;
    QString status;
    QString note;
    bool noteWarns = false;
    qreal nameHeight = 0;
    qreal lineHeight = 0;
    qreal rightWidth = 0;
    int textWidth = 0;
};

// The text scale is handed over as a function, so it is read when asked for and not fixed here.
// The view is held as a plain pointer and must outlive the delegate's use of it.
AdminDealerRowDelegate::AdminDealerRowDelegate(PagedListView *view)
    : CardListDelegate(view, [view] { return view->textScale(); })
    , m_view(view)
{}

AdminDealerRowDelegate::~AdminDealerRowDelegate() = default;

std::shared_ptr<const CardListDelegate::Layout>
AdminDealerRowDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    const AdminDealerRow *row = RowListModel<AdminDealerRow>::rowAt(index);
    if (!row)
        return std::make_shared<Layout>();
    const VornaTheme &theme = VornaTheme::of(m_view);
    auto layout = std::make_shared<RowLayout>();
    layout->name = row->displayName;
    layout->line = adminDealerRowLine(*row, m_view);
    layout->noOwner = !row->owner;
    layout->status = row->status;
    layout->note = adminDealerRowNote(*row, m_view);
    layout->noteWarns = adminDealerRowNoteWarns(*row);
    // The plain theme colours do here, as colour does not change a text's size; paintCard() picks
    // the readable ones.
    const QFont name = mdSemibold(theme.textPrimary).font(scale);
    const QFont small = xsRegular(theme.textSecondary).font(scale);
    const QFont status = smMedium(theme.textSecondary).font(scale);
    // For a width of 360: 360 - 8 - 24 - 20 - 12 = 296, shared by the left texts, the right column
    // and the gap between them.
    const int inner = qMax(1, width - 2 * kDealerRowSide - 2 * kDealerRowPadding - kDealerRowChevron
                                  - kDealerRowTextGap);
    // The right column is as wide as the longer of status and note, up to 40 %: at most 118.4 of
    // 296. The left texts then get 296 - 119 - 12 = 165.
    layout->rightWidth = qMin(qMax(lineWidth(status, layout->status), lineWidth(small, layout->note)),
                              inner * kDealerRowRightShare);
    layout->textWidth = qMax(1, inner - qCeil(layout->rightWidth) - kDealerRowTextGap);
    layout->nameHeight = qMax(textLineHeight(name, layout->name), textLineHeight(status, layout->status));
    layout->lineHeight = qMax(textLineHeight(small, layout->line), textLineHeight(small, layout->note));
    // Heights of 20 and 16 give 38 for the text, 24 for the padding and 8 for the gap: 70.
    layout->height = qCeil(layout->nameHeight + 2 + layout->lineHeight) + 2 * kDealerRowPadding
                     + kDealerRowGap;
    return layout;
}

void AdminDealerRowDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &, const Layout &measured, qreal scale) const
{
    const auto &layout = static_cast<const RowLayout &>(measured);
    const VornaTheme &theme = VornaTheme::of(m_view);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Coordinates start at 0 and not at option.rect's corner, so the painter must already be moved
    // to the row. Half the row gap lies above the card and half below.
    const QRectF card(kDealerRowSide, kDealerRowGap / 2.0, option.rect.width() - 2 * kDealerRowSide,
                      layout.height - kDealerRowGap);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    // A pen 1 wide is centred on its path, so the inset of half a pixel keeps the border inside
    // the card.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kDealerRowRadius, kDealerRowRadius);

    const QColor primary = readableOn(theme.textPrimary, theme.surface, theme.textContrast);
    const QColor secondary = readableOn(theme.textSecondary, theme.surface, theme.textContrast);
    const QColor alert = readableOn(theme.danger, theme.surface, theme.textContrast);
    const qreal left = card.left() + kDealerRowPadding;
    const qreal top = card.top() + kDealerRowPadding;
    const qreal lineTop = top + layout.nameHeight + 2;
    drawLine(painter, mdSemibold(primary), scale, QRectF(left, top, layout.textWidth, layout.nameHeight),
             layout.name, Qt::AlignLeft);
    drawLine(painter, xsRegular(layout.noOwner ? alert : secondary), scale,
             QRectF(left, lineTop, layout.textWidth, layout.lineHeight), layout.line, Qt::AlignLeft);

    // The right side is laid out backwards from the card's edge: chevron, gap, then the column of
    // status and note.
    const qreal chevronLeft = card.right() - kDealerRowPadding - kDealerRowChevron;
    const qreal rightLeft = chevronLeft - kDealerRowTextGap - layout.rightWidth;
    drawLine(painter, smMedium(secondary), scale, QRectF(rightLeft, top, layout.rightWidth, layout.nameHeight),
             layout.status, Qt::AlignRight);
    drawLine(painter, xsRegular(layout.noteWarns ? alert : secondary), scale,
             QRectF(rightLeft, lineTop, layout.rightWidth, layout.lineHeight), layout.note, Qt::AlignRight);
    paintVornaIcon(painter,
                   QRectF(chevronLeft, card.center().y() - kDealerRowChevron / 2.0,
                          kDealerRowChevron, kDealerRowChevron),
                   VornaIcon{QStringLiteral("chevron_right")}, kDealerRowChevron,
                   readableOn(theme.textMuted, theme.surface, theme.markContrast));
    // Drawn last, over the border, and inset by 1 so that the ring, 2 wide, stays inside the card.
    if ((option.state & QStyle::State_HasFocus) && m_view->hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(KitInk::focusRing(theme), 2));
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), kDealerRowRadius, kDealerRowRadius);
    }
    painter.restore();
}

}  // namespace vorna
