#pragma once

#include "desk_order_card_delegate.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>

class QStackedLayout;

namespace vorna {

class EmptyData;
class PagedListView;
class ReadStateView;
struct DealerOrderTab;
template <typename Row> class RowListModel;

// One tab of the desk or of the deliveries: the loading view, the error with retry, or the
// painted cards with pull to refresh and the next page near the end; "No orders yet" when
// the tab is empty. Tells the page which card was opened or which of its actions was pressed.
class DeskTabBody final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        DeskOrderCardDelegate::Args cards{};  // the view is the body's own
        std::function<void()> onRetry{};
        std::function<QCoro::Task<void>()> onRefresh{};
        std::function<void()> onLoadMore{};
        std::function<void(const OrderV2Model &order, const DeskCardHit &hit)> onCard{};
    };

    explicit DeskTabBody(Args args, QWidget *parent = nullptr);
    ~DeskTabBody() override;

    // errorText: the tab's error as the user reads it.
    void show(const DealerOrderTab &tab, const QString &errorText);
    // Cards paint again, and take their height again where a badge came or went (fleet,
    // online flag).
    void refreshCards();
    // Every card measures again (staff names, language).
    void remeasureCards();

    ReadStateView *body() const { return m_body; }
    PagedListView *list() const { return m_list; }
    DeskOrderCardDelegate *cards() const { return m_cards; }
    const RowListModel<OrderV2Model> *rows() const { return m_rows; }
    // The empty-state view while it is shown, else null.
    EmptyData *emptyView() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void openRow(int row);

    Args m_args;
    PagedListView *m_list;
    RowListModel<OrderV2Model> *m_rows;
    DeskOrderCardDelegate *m_cards;
    QWidget *m_content;
    QStackedLayout *m_stack;
    EmptyData *m_empty = nullptr;
    ReadStateView *m_body;
};

}  // namespace vorna
