#pragma once

#include "core/widget/lists/card_list_delegate.h"

#include <functional>

namespace vorna {

class PagedListView;
struct Order;

// One legacy order as a maroon card. The own history shows what fits the role (a business
// sees the amount, who delivers and its actions; a customer the rating and the receipt); the
// linked members' history shows every order alike, with the map and status actions. Drawn
// as grey bones while the placeholders load, and then acting on nothing.
class HistoryCardDelegate final : public CardListDelegate
{
public:
    enum Action { call = 0, rate, map, changeStatus, markPaid, share };
    enum class Kind { own, linked };

    // actingAsBusiness: asked on every measure of an own-history card.
    HistoryCardDelegate(PagedListView *view, Kind kind, std::function<bool()> actingAsBusiness);

    void setSkeleton(bool skeleton);
    bool skeleton() const { return m_skeleton; }

    // Whether the business may mark the cash of order as handed over.
    static bool offersMarkPaid(const Order &order);
    // The label of a status word: Ordered, Ongoing, Completed, any other Cancalled.
    static QString statusLabel(const QWidget *context, const QString &status);

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct CardLayout;

    Kind m_kind;
    std::function<bool()> m_actingAsBusiness;
    bool m_skeleton = false;
};

}  // namespace vorna
