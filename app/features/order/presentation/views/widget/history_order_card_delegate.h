#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace vorna {

class PagedListView;
struct OrderV2Model;

// Paints one order of the customer's list as a card: number and status pill, the goods
// lines, merchant, payment, who placed it (or, for an administrator, the customer and how
// the dealer handled it), the placed time and the total, and "Track live" while the order
// is out for delivery (not for an administrator). Rows come from RowListModel<OrderV2Model>.
class HistoryOrderCardDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    struct Args
    {
        PagedListView *view = nullptr;
        std::function<bool()> isAdmin{};
    };

    explicit HistoryOrderCardDelegate(Args args);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The "Track live" button of a row at rect; empty when the row shows none.
    QRect trackLiveRect(const QRect &rowRect, const OrderV2Model &order) const;
    // Whether the click that activates row was on its "Track live" button; asking clears it.
    bool takeTrackLiveClick(int row);

private:
    struct Layout;
    Layout layoutFor(const OrderV2Model &order, const QRect &rowRect) const;

    Args m_args;
    int m_trackLiveRow = -1;
};

}  // namespace vorna
