#pragma once

#include "core/widget/lists/card_list_delegate.h"

namespace vorna {

class PagedListView;

// Paints each message of a conversation as a bubble at most 75 % of the list's width: the
// administrators' own ("admin", exactly) on the right on the primary colour, everyone else's
// on the left on the surface colour; rounded 14 but for the bottom corner on the bubble's own
// side (2).
class AdminSupportMessageDelegate final : public CardListDelegate
{
public:
    static constexpr qreal kMaxWidthShare = 0.75;

    explicit AdminSupportMessageDelegate(PagedListView *view);
    ~AdminSupportMessageDelegate() override;

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct BubbleLayout;
    PagedListView *m_view;
};

}  // namespace vorna
