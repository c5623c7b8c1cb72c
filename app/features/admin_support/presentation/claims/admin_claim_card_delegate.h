#pragma once

#include "core/widget/lists/card_list_delegate.h"

namespace vorna {

class PagedListView;

// One claim under review as a card: its number and status chip, the dealer's name, the
// incident and the amount claimed.
class AdminClaimCardDelegate final : public CardListDelegate
{
public:
    explicit AdminClaimCardDelegate(PagedListView *view);
    ~AdminClaimCardDelegate() override;

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct CardLayout;
};

}  // namespace vorna
