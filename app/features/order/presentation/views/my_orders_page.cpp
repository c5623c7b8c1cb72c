#include "my_orders_page.h"

#include "features/order/api/open_order_route.h"
#include "widget/history_order_card_delegate.h"

#include "features/order/api/order_list_cubit.h"

#include "core/bloc/provider.h"
#include "core/frame/capped_tab_bar.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/nav_bottom.h"
#include "core/network/message_code.h"
#include "core/notifications/order_change_signal.h"
#include "core/user_type/active_role.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/fields/text_controller.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QLineEdit>
#include <QStackedLayout>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

// What the list shows before its first answer: three cards of a made-up order.
std::vector<OrderV2Model> placeholderOrders()
{
    OrderV2Model order{.orderNumber = QStringLiteral("VOR-0000-000000"),
                       .status = QStringLiteral("placed"),
                       .dealerNameSnapshot = QString(10, QChar(0x2022)),
                       .lines = {{.kind = QStringLiteral("new_cylinder"),
                                  .qty = 1,
                                  .brandNameSnapshot = QString(8, QChar(0x2022))}},
                       .placedAt = QDateTime::currentDateTimeUtc()};
    return {order, order, order};
}

QString tabTitle(const QString &label, qint64 count)
{
    return label + QStringLiteral(" (") + QString::number(count) + u')';
}

}  // namespace

MyOrdersPage::MyOrdersPage(QWidget *parent)
    : QWidget(parent)
    , m_cubit(read<OrderListCubit>(parent))
    , m_role(read<ActiveRole>(parent))
    , m_appBar(new VornaAppBar(QString()))
    , m_tabs(new QTabBar)
    , m_search(nullptr)
    , m_list(new PagedListView)
    , m_rows(new RowListModel<OrderV2Model>(
          [](const OrderV2Model &order) { return order.orderNumber; }, m_list))
    , m_cards(new HistoryOrderCardDelegate(
          {.view = m_list, .isAdmin = [this] { return viewerIsAdmin(); }}))
    , m_content(new QWidget)
    , m_stack(new QStackedLayout(m_content))
    , m_body(nullptr)
    , m_connectivity(nullptr)
{
    m_search = new SearchField(
        {.onChanged = [this](const QString &text) { m_cubit.loadMine(text, std::nullopt); }});
    for (int tab = 0; tab < 3; ++tab)
        m_tabs->addTab(QString());
    m_tabs->setExpanding(true);
    m_tabs->setCurrentIndex(orderTabIndex(m_cubit.state().tab));
    connect(m_tabs, &QTabBar::currentChanged, this, &MyOrdersPage::onTabChanged);

    m_list->setRowsModel(m_rows);
    m_list->setRowDelegate(m_cards);
    m_cards->setRowsModel(m_rows);
    m_cards->setOnTrackLive([this](int row) { openRow(row, true); });
    m_list->setOnLoadMore([this] {
        const OrderListState &state = m_cubit.state();
        if (m_loadMoreAsked || !state.isLoaded() || !state.hasMore || state.loadingMore)
            return;
        m_loadMoreAsked = true;
        m_cubit.loadMoreMine();
    });
    connect(m_list, &PagedListView::rowActivated, this, [this](int row) {
        // A click on "Track live" opened the tracking already.
        if (!m_cards->takeClick())
            openRow(row, false);
    });
    m_stack->addWidget(m_list);

    m_body = new ReadStateView({
        .onRetry = [this] { m_cubit.loadMine(); },
        .child = m_content,
        .onRefresh = [this] { return refresh(); },
    });

    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(new CappedTabBar(m_tabs));
    auto *searchRow = new QVBoxLayout;
    searchRow->setContentsMargins(16, 8, 16, 8);
    searchRow->addWidget(m_search);
    columnLayout->addLayout(searchRow);
    // Offline, the banner slides in over the list, which stays usable.
    m_connectivity = new ConnectivityWrapper(m_body, {});
    columnLayout->addWidget(m_connectivity, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.appBar = m_appBar, .body = column}));

    readTexts();
    show(m_cubit.state());
    m_listSubscription = m_cubit.listen([this](const OrderListState &state) { show(state); });
    m_changeSubscription =
        OrderChangeSignal::tick().listen([this](const int &) { m_cubit.loadMine(); });
    // After the first frame: the holder's tab, no search.
    QTimer::singleShot(0, this, [this] { m_cubit.loadMine(); });
}

MyOrdersPage::~MyOrdersPage() = default;

bool MyOrdersPage::viewerIsAdmin() const
{
    return m_role.userType() == UserType::admin;
}

EmptyData *MyOrdersPage::emptyView() const
{
    return m_stack->currentWidget() == m_empty ? m_empty : nullptr;
}

void MyOrdersPage::readTexts()
{
    m_appBar->setTitle(viewerIsAdmin() ? l10n::allOrdersTitle(this) : l10n::myOrders(this));
    const OrderListState &state = m_cubit.state();
    m_tabs->setTabText(0, tabTitle(l10n::ongoing(this), state.ongoingCount));
    m_tabs->setTabText(1, tabTitle(l10n::todosCompleted(this), state.completedCount));
    m_tabs->setTabText(2, tabTitle(l10n::statusCancelledV2(this), state.cancelledCount));
    m_search->setHint(l10n::searchOrdersHint(this));
}

void MyOrdersPage::show(const OrderListState &state)
{
    readTexts();
    {
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(orderTabIndex(state.tab));
    }
    if (state.isLoaded() && !state.loadingMore)
        m_loadMoreAsked = false;

    const bool placeholder =
        state.status == OrderListStatus::initial || state.status == OrderListStatus::loading;
    m_body->setLoading(state.status == OrderListStatus::loading);
    m_body->setError(state.status == OrderListStatus::error
                         ? std::optional(messageCode(state.errorCode, this))
                         : std::nullopt);
    if (state.isLoaded() && state.orders.empty()) {
        showEmpty(state);
        return;
    }
    m_stack->setCurrentWidget(m_list);
    m_rows->showRows(placeholder ? placeholderOrders() : state.orders);
    if (state.isLoaded() && state.loadingMore)
        m_list->setFooterStatus(PagingFooterStatus::loading);
    else if (state.isLoaded() && !state.hasMore)
        m_list->setFooterStatus(PagingFooterStatus::end);
    else
        m_list->setFooterStatus(PagingFooterStatus::idle);
}

void MyOrdersPage::showEmpty(const OrderListState &state)
{
    const bool searched = !state.query.isEmpty();
    const UserType role = m_role.userType();
    const bool offersOrder = role == UserType::customer || role == UserType::member;
    const QString key = QString::number(searched) + QString::number(offersOrder) + QLocale().name();
    if (!m_empty || key != m_emptyKey) {
        EmptyData::Args args;
        if (searched) {
            args = {.icon = {.name = QStringLiteral("search_off")},
                    .title = l10n::noOrdersMatchSearch(this),
                    .buttonText = l10n::clearSearch(this),
                    .onButtonTap = [this] { m_search->clear(); }};
        } else {
            args = {.icon = {.name = QStringLiteral("receipt_long")},
                    .title = l10n::noOrdersYet(this)};
            if (offersOrder) {
                args.buttonText = l10n::orderNow(this);
                args.onButtonTap = [] { NavBottom::showTab(0); };
            }
        }
        if (m_empty) {
            m_stack->removeWidget(m_empty);
            m_empty->deleteLater();
        }
        m_empty = new EmptyData(std::move(args));
        if (!searched && offersOrder && m_empty->card()->actionButton())
            m_empty->card()->actionButton()->setToolTip(l10n::orderNowDesc(this));
        m_emptyKey = key;
        m_stack->addWidget(m_empty);
    }
    m_stack->setCurrentWidget(m_empty);
}

void MyOrdersPage::onTabChanged(int index)
{
    m_list->scrollToTop();
    m_cubit.loadMine(m_search->controller()->text(), orderTabGroupAt(index));
}

void MyOrdersPage::openRow(int row, bool track)
{
    const OrderListState &state = m_cubit.state();
    if (!state.isLoaded() || row < 0 || row >= int(state.orders.size()))
        return;
    const OrderV2Model &order = state.orders[std::size_t(row)];
    openOrderRoute(this, track ? RouteRequest(kLiveTrackingRoute, order)
                               : RouteRequest(kOrderDetailRoute, order));
}

QCoro::Task<void> MyOrdersPage::refresh()
{
    const OrderListState &state = m_cubit.state();
    std::optional<QString> query;
    if (state.isLoaded())
        query = state.query;
    return m_cubit.reloadMine(std::move(query), std::nullopt);
}

void MyOrdersPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        readTexts();
        m_emptyKey.clear();
        show(m_cubit.state());
    }
    QWidget::changeEvent(event);
}

}  // namespace vorna
