#pragma once

#include "desk_fleet.h"

#include "features/desk/domain/dealer_order_actions.h"

#include <QHash>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace vorna {

class PagedListView;
struct OrderV2Model;

// What a click on a card landed on; none of both: the card itself (its detail sheet).
struct DeskCardHit final
{
    std::optional<DealerOrderAction> action{};
    bool correct = false;
    // A disabled button: nothing happens.
    bool inert = false;

    bool operator==(const DeskCardHit &) const = default;
};

// Paints one order of the desk (or of a staff member's deliveries) as a card: a left edge in
// the status colour, number and status pill, contact, address, who delivers it, who
// cancelled it and why, "Correct order", the goods and the total, the fleet badge and the
// action buttons. Rows come from RowListModel<OrderV2Model>. A click on a button or the
// link is kept for the page (takeHit) before the view reports the row.
class DeskOrderCardDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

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

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Where a point of a row at rowRect lands.
    DeskCardHit hitAt(const OrderV2Model &order, const QRect &rowRect, const QPoint &point) const;
    // The button of action on a row at rowRect; empty when the row shows none.
    QRect actionRect(const OrderV2Model &order, const QRect &rowRect,
                     DealerOrderAction action) const;
    // What the click that activates row landed on; asking clears it.
    DeskCardHit takeHit(int row);
    // Heights are kept per order and badge at one width and text scale; new rows, a new
    // language or a new look measure again.
    void forgetHeights();
    // Whether some row's height changed since the view last measured it (a badge came or
    // went); otherwise a repaint is enough.
    bool heightsChanged(const std::vector<OrderV2Model> &rows) const;

private:
    struct Layout;
    Layout layoutFor(const OrderV2Model &order, const QRect &rowRect) const;

    Args m_args;
    QString heightKey(const OrderV2Model &order) const;

    mutable QHash<QString, int> m_heights;
    // The key each order was last measured under.
    mutable QHash<QString, QString> m_measuredAs;
    mutable int m_heightsWidth = -1;
    mutable qreal m_heightsScale = 0;
    int m_hitRow = -1;
    DeskCardHit m_hit;
};

}  // namespace vorna
