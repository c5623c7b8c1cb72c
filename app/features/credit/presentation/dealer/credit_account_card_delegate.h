#pragma once

#include "core/widget/lists/card_list_delegate.h"

#include <functional>

namespace vorna {

class PagedListView;

// One account of the dealer's list as a card: the name, a line of the phone, the rate, the
// cylinder balance and the age (or, for the accounts with cylinders out, what is out and the
// deposit held), and a pill with what is due, or "Clear".
class CreditAccountCardDelegate final : public CardListDelegate
{
public:
    // lentView: whether the list shows the accounts with cylinders out.
    CreditAccountCardDelegate(PagedListView *view, std::function<bool()> lentView);

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct CardLayout;

    std::function<bool()> m_lentView;
};

}  // namespace vorna
