#pragma once

#include "core/widget/lists/card_list_delegate.h"

#include <QString>

namespace vorna {

class PagedListView;
struct CreditTransactionModel;

// One entry of the customer's ledger, painted: what it was (a loan in the words of the dealer's
// ledger), when (Nepal time) and its note and, except for a dispute, its amount: above 0 (the
// customer owes more) with "+" in the danger colour, otherwise in the success colour.
class BuyerLedgerDelegate final : public CardListDelegate
{
public:
    explicit BuyerLedgerDelegate(PagedListView *view);

    // What the entry was.
    static QString kindLabel(const QWidget *context, const QString &kind);
    // What the row says, for screen readers: its lines in reading order.
    static QString rowText(const QWidget *context, const CreditTransactionModel &entry);

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct BuyerRowLayout;
};

}  // namespace vorna
