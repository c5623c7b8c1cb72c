#include "ledger_row_delegate.h"

#include "ledger_row_paint.h"

#include "core/widget/lists/row_list_model.h"

#include <QAbstractItemView>
#include <QPainter>

namespace vorna {

namespace {

struct LedgerRowLayout final : CardListDelegate::Layout
{
    LedgerRowText text;
    LedgerRowGeometry geometry;
    int width = 0;
};

}  // namespace

LedgerRowDelegate::LedgerRowDelegate(QAbstractItemView *view, TextScale textScale)
    : CardListDelegate(view, std::move(textScale))
{}

std::shared_ptr<const CardListDelegate::Layout>
LedgerRowDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    auto layout = std::make_shared<LedgerRowLayout>();
    if (const LoyaltyLedgerItem *item = RowListModel<LoyaltyLedgerItem>::rowAt(index)) {
        layout->text = LedgerRowText::of(*item, view());
        layout->geometry = LedgerRowGeometry::measure(layout->text, width, scale, view());
        layout->height = layout->geometry.height;
        layout->width = width;
    }
    return layout;
}

void LedgerRowDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &,
                                  const QModelIndex &, const Layout &layout, qreal scale) const
{
    const auto &row = static_cast<const LedgerRowLayout &>(layout);
    painter.setRenderHint(QPainter::Antialiasing);
    row.geometry.paint(painter, row.text, row.width, scale, view());
}

}  // namespace vorna
