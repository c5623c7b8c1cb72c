#pragma once

#include "core/widget/lists/card_list_delegate.h"

#include <QString>

namespace vorna {

class PagedListView;
struct CreditTransactionModel;

// One entry of the dealer's ledger, painted. A dispute is one line: its date (Nepal time) and
// its note. Any other entry is a card: the date with a pill of what it was (a loan's kind, or
// sent to or received from the customer, in the accent tint when outgoing) and a pill of its
// cylinder type; the brands with their counts and the amount ("+" in the danger colour above
// 0, the success colour otherwise, "—" for none); a loan's deposit; the note.
class DealerLedgerDelegate final : public CardListDelegate
{
public:
    explicit DealerLedgerDelegate(PagedListView *view);

    // What the row says, for screen readers: its lines in reading order.
    static QString rowText(const QWidget *context, const CreditTransactionModel &entry);

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct LedgerLayout;
};

}  // namespace vorna
