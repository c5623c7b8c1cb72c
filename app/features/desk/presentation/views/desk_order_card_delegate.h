#pragma once

#include "features/desk/api/desk_fleet.h"

#include "features/desk/domain/dealer_order_actions.h"

#include "core/widget/lists/card_list_delegate.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>

namespace vorna {

class PagedListView;
struct OrderV2Model;

// What a click on a card landed on; none of both: the card itself (its detail sheet).
struct DeskCardHit final
{
    std::optional<DealerOrderAction> action{};
    bool correct = false;

    bool operator==(const DeskCardHit &) const = default;
};

// Paints one order of the desk (or of a staff member's deliveries) as a card: a left edge in
// the status colour, number and status pill, contact, address, who delivers it, who
// cancelled it and why, "Correct order", the goods and the total, the fleet badge and the
// action buttons. Rows come from RowListModel<OrderV2Model>. The link and the buttons are
// the card's actions (onHit), on the accessibility tree by their labels; "Complete delivery"
// acts only while online.
class DeskOrderCardDelegate final : public CardListDelegate
{
public:
    struct Args
    {
        PagedListView *view = nullptr;
        // The staff's card: the phone for contact, no staff name, cancellation or badge.
        bool forDeliveryStaff = false;
        std::function<std::optional<QString>(const QString &userId)> staffName{};
        std::function<std::optional<DeskFleetBadge>(const QString &orderId)> fleetBadge{};
        // Complete delivery can be pressed only while online.
        std::function<bool()> online{};
    };

    explicit DeskOrderCardDelegate(Args args);
    ~DeskOrderCardDelegate() override;

    // Runs for a click on a card's action and for its press on the accessibility tree.
    void setOnHit(std::function<void(int row, const DeskCardHit &hit)> onHit);
    // The button of action on a row at rowRect; empty when the row shows none.
    QRect actionRect(const OrderV2Model &order, const QRect &rowRect,
                     DealerOrderAction action) const;
    // Forgets the cards of rows whose badge or online state changed since they were measured;
    // whether a badge came or went on one (its height changes; otherwise a repaint is enough).
    bool forgetChangedCards(const std::vector<OrderV2Model> &rows);
    // Forgets every card measured: new orders, staff names or language.
    void forgetCards();

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    struct DeskLayout;
    std::unique_ptr<DeskLayout> layoutFor(const OrderV2Model &order, int width, qreal scale) const;

    std::optional<DeskFleetBadge> badgeFor(const OrderV2Model &order) const;
    bool online() const { return !m_args.online || m_args.online(); }

    Args m_args;
    // The cards measured since the orders were shown, by order, badge and online state: a
    // badge that moves back finds its card measured.
    mutable QHash<QString, std::shared_ptr<const Layout>> m_cards;
    mutable int m_cardsWidth = -1;
    mutable qreal m_cardsScale = 0;
};

}  // namespace vorna
