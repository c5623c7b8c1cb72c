#pragma once

#include "core/widget/lists/card_list_delegate.h"

#include <functional>

namespace vorna {

struct SupportMessageModel;

class PagedListView;

// Paints each message of a support chat as a bubble at most 75 % of the list's width: the
// counterpart's on the left on the surface colour, the user's own on the right on the
// primary colour; rounded 14 but for the bottom corner on the bubble's own side (2).
class SupportMessageDelegate final : public CardListDelegate
{
public:
    static constexpr qreal kMaxWidthShare = 0.75;

    using OwnMessage = std::function<bool(const SupportMessageModel &)>;

    explicit SupportMessageDelegate(PagedListView *view);
    ~SupportMessageDelegate() override;

    // Which messages are the user's own side (default: all but the counterpart's).
    void setOwnMessage(OwnMessage isOwn) { m_isOwn = std::move(isOwn); }

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct BubbleLayout;
    PagedListView *m_view;
    OwnMessage m_isOwn;
};

}  // namespace vorna
