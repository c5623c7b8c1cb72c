#pragma once

#include "core/widget/lists/card_list_delegate.h"

namespace vorna {

// Paints each movement of a painted list of the ledger as LoyaltyLedgerRow paints it.
class LedgerRowDelegate final : public CardListDelegate
{
public:
    LedgerRowDelegate(QAbstractItemView *view, TextScale textScale);

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;
};

}  // namespace vorna
