#pragma once

#include "core/widget/lists/card_list_delegate.h"

namespace vorna {

class PagedListView;

// Paints each customer of the loyalty list as a full-width line over a divider: the name with
// the phone under it (the phone alone when there is no name) and, at the right, the points as
// a plain integer in the accent colour. Placeholder rows (no user id) are drawn as bones.
class LoyaltyCustomerRowDelegate final : public CardListDelegate
{
public:
    explicit LoyaltyCustomerRowDelegate(PagedListView *view);
    ~LoyaltyCustomerRowDelegate() override;

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct RowLayout;
    PagedListView *m_view;
};

}  // namespace vorna
