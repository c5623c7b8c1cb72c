#pragma once

#include "core/widget/lists/card_list_delegate.h"

#include <functional>

namespace vorna {

class PagedListView;

// One claim of the dealer's list as a card: its number and a chip of the dealer's answer, the
// order, the day it was sold, the incident and the amount; while the claim waits on the
// dealer, the attestation and the two answers, disabled while an answer is being sent.
class BusinessClaimCardDelegate final : public CardListDelegate
{
public:
    enum Action { dispute = 0, verify = 1 };

    // sending: whether an answer to the claim of that id is being sent.
    BusinessClaimCardDelegate(PagedListView *view, std::function<bool(const QString &)> sending);

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct CardLayout;

    std::function<bool(const QString &)> m_sending;
};

}  // namespace vorna
