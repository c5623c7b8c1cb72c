#pragma once

#include "core/widget/lists/card_list_delegate.h"

#include <functional>

namespace vorna {

class PagedListView;
struct OrderV2Model;

// Paints one order of the customer's list as a card: number and status pill, the goods
// lines, merchant, payment, who placed it (or, for an administrator, the customer and how
// the dealer handled it), the placed time and the total, and "Track live" while the order
// is out for delivery (not for an administrator), the card's one action (on the
// accessibility tree by its label). Rows come from RowListModel<OrderV2Model>.
class HistoryOrderCardDelegate final : public CardListDelegate
{
public:
    struct Args
    {
        PagedListView *view = nullptr;
        std::function<bool()> isAdmin{};
    };

    explicit HistoryOrderCardDelegate(Args args);
    ~HistoryOrderCardDelegate() override;

    // Runs for a click on "Track live" and for its press on the accessibility tree.
    void setOnTrackLive(std::function<void(int row)> onTrackLive);
    // The "Track live" button of a row at rect; empty when the row shows none.
    QRect trackLiveRect(const QRect &rowRect, const OrderV2Model &order) const;

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct HistoryLayout;
    std::unique_ptr<HistoryLayout> layoutFor(const OrderV2Model &order, int width,
                                             qreal scale) const;

    Args m_args;
};

}  // namespace vorna
