#pragma once

#include "core/widget/lists/card_list_delegate.h"

namespace vorna {

class PagedListView;
struct SupportThreadModel;

// The label of a thread's row and its chat's title: "Vorna support" for the thread with the
// platform's team, else the dealer's name.
QString supportThreadLabel(const SupportThreadModel &thread, const QWidget *context);

// Paints each thread of the support page as a card: a round avatar (support agent for the
// platform's team, a shop front for a dealer), the label in bold (heavier while unread), the
// last message's preview on one line and, while unread, a dot at the end.
class SupportThreadRowDelegate final : public CardListDelegate
{
public:
    explicit SupportThreadRowDelegate(PagedListView *view);
    ~SupportThreadRowDelegate() override;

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
