/*
 * Switches one tab of orders between a loading, failed, empty or filled view, and turns presses on
 * its painted cards into one callback. Two layers do the switching: the read-state view handles
 * loading and error around a stack, and that stack holds the list and the empty view. show()
 * passes a tab's state through both and hands the orders to the row model. onCard is reached in
 * two ways: from the delegate with the details of a hit, or from the list's row activation with an
 * empty hit.
 */
#include "desk_tab_body.h"

#include "features/desk/presentation/cubit/dealer_order_list_state.h"
#include "features/order/api/order_v2_model.h"

#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QStackedLayout>

namespace vorna {

DeskTabBody::DeskTabBody(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_list(new PagedListView)
    , m_rows(new RowListModel<OrderV2Model>(
          [](const OrderV2Model &order) { return order.orderNumber; }, m_list))
    , m_cards(nullptr)
    , m_content(new QWidget)
    , m_stack(new QStackedLayout(m_content))
    , m_body(nullptr)
{
    // The caller's arguments are copied so that the list made here can be put in as the view.
    DeskOrderCardDelegate::Args cards = m_args.cards;
    cards.view = m_list;
    m_cards = new DeskOrderCardDelegate(std::move(cards));
    m_cards->setRowsModel(m_rows);
    m_cards->setOnHit([this](int row, const DeskCardHit &hit) {
        // The row is checked against the present count, since show() can have put in a shorter
        // list or none.
        if (row >= 0 && row < m_rows->rowCount() && m_args.onCard)
            m_args.onCard(m_rows->at(row), hit);
    });
    // Cards take their height again at every width (the scroll bar comes and goes).
    m_list->setResizeMode(QListView::Adjust);
    m_list->setRowsModel(m_rows);
    m_list->setRowDelegate(m_cards);
    m_list->setOnLoadMore([this] {
        if (m_args.onLoadMore)
            m_args.onLoadMore();
    });
    connect(m_list, &PagedListView::rowActivated, this, &DeskTabBody::openRow);
    m_stack->addWidget(m_list);
    m_empty = new EmptyData(
        {.icon = {.name = QStringLiteral("receipt_long")}, .title = l10n::noOrdersYet(this)});
    m_stack->addWidget(m_empty);
    m_body = new ReadStateView({
        .onRetry = m_args.onRetry,
        .child = m_content,
        .onRefresh = m_args.onRefresh,
    });
    auto *layout = new QStackedLayout(this);
    layout->addWidget(m_body);
}

DeskTabBody::~DeskTabBody() = default;

EmptyData *DeskTabBody::emptyView() const
{
    return m_stack->currentWidget() == m_empty ? m_empty : nullptr;
}

void DeskTabBody::show(const DealerOrderTab &tab, const QString &errorText)
{
    const bool failed = tab.status == DealerOrderListStatus::error;
    // A tab in its initial state counts as loading, so it does not pass for one without orders.
    m_body->setLoading(tab.status == DealerOrderListStatus::loading ||
                       tab.status == DealerOrderListStatus::initial);
    m_body->setError(failed ? std::optional(errorText) : std::nullopt);
    if (tab.isLoaded() && tab.orders.empty()) {
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    m_stack->setCurrentWidget(m_list);
    // Forgotten before the rows change, so the new orders are not laid out with the old cards'
    // measurements.
    m_cards->forgetCards();
    // Every reload starts from an empty list; the previous cards are not kept.
    m_rows->showRows(tab.isLoaded() ? tab.orders : std::vector<OrderV2Model>{});
    // Loading comes before the end: with loadingMore true the footer loads whatever hasMore says,
    // with both false it marks the end, and with only hasMore true it is idle.
    if (tab.isLoaded() && tab.loadingMore)
        m_list->setFooterStatus(PagingFooterStatus::loading);
    else if (tab.isLoaded() && !tab.hasMore)
        m_list->setFooterStatus(PagingFooterStatus::end);
    else
        m_list->setFooterStatus(PagingFooterStatus::idle);
}

void DeskTabBody::refreshCards()
{
    // Only a changed card costs a new layout; the repaint below runs in either case.
    if (m_cards->forgetChangedCards(m_rows->rows()))
        m_list->doItemsLayout();
    m_list->viewport()->update();
}

void DeskTabBody::remeasureCards()
{
    m_cards->forgetCards();
    m_list->doItemsLayout();
    m_list->viewport()->update();
}

void DeskTabBody::openRow(int row)
{
    // A click on the card's action ran it already.
    if (m_cards->takeClick() || row < 0 || row >= m_rows->rowCount() || !m_args.onCard)
        return;
    m_args.onCard(m_rows->at(row), {});
}

void DeskTabBody::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Read before the removal, because a stack that loses its current page moves to another
        // one. The view is built anew since its title was fixed when it was made.
        const bool shown = m_stack->currentWidget() == m_empty;
        m_stack->removeWidget(m_empty);
        m_empty->deleteLater();
        m_empty = new EmptyData(
            {.icon = {.name = QStringLiteral("receipt_long")}, .title = l10n::noOrdersYet(this)});
        m_stack->addWidget(m_empty);
        if (shown)
            m_stack->setCurrentWidget(m_empty);
        remeasureCards();
    }
    QWidget::changeEvent(event);
}

}  // namespace vorna
