/*
 * Builds the report page from two tabs, each stacking an optional filter row over a read-state
 * view that holds the list or an empty view. A chip, a pull, Retry or a reconnection asks a cubit
 * to read, the cubit's listener hands the new state to ReportTab::show, and show chooses between
 * real rows, placeholders and the empty view. Taps go the other way, from a row number back to the
 * cubit's items. Listeners must be in place before the first load and gone before the cubits
 * close.
 */
#include "order_report_page.h"

#include "features/history/presentation/report/order_report_cards.h"
#include "features/order/api/open_order_route.h"

#include "core/frame/capped_tab_bar.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/route_table.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace vorna {

namespace {

// One value serves both the Paid chip and the whole receipts tab, so changing it changes both
// reads.
const QString kPaidState = QStringLiteral("paid");
const QString kUnpaidState = QStringLiteral("unpaid");

// What the bones are drawn over before the first answer.
const std::vector<OrderV2Model> &placeholderOrders()
{
    // Built on the first call and kept, so a reference to it stays good for each later state
    // change.
    static const std::vector<OrderV2Model> orders = [] {
        OrderV2Model order;
        order.orderNumber = QStringLiteral("000000");
        order.dealerNameSnapshot = QStringLiteral("————————");
        return std::vector<OrderV2Model>(3, order);
    }();
    return orders;
}

// Five events with just a type set; the remaining fields keep their defaults.
const std::vector<ActivityEventModel> &placeholderEvents()
{
    static const std::vector<ActivityEventModel> events(
        5, ActivityEventModel{.type = QStringLiteral("————————")});
    return events;
}

// The filter chips on one line, wrapping onto the next where they do not fit (large text).
class ChipWrapRow final : public QWidget
{
public:
    // Used both between chips on a line and between lines.
    static constexpr int kChipGap = Spacing::s8;

    // The row becomes the chip's Qt parent and so its owner. The size hint has grown, and the
    // layout above learns of it through updateGeometry.
    void addChip(QWidget *chip)
    {
        chip->setParent(this);
        m_chips.push_back(chip);
        updateGeometry();
    }

    // The width with all chips on one line. With a gap of 8 and side margins of 16, chips 40, 60
    // and 80 wide ask for 40 + 68 + 88 + 32 = 228.
    QSize sizeHint() const override
    {
        int width = 0;
        int height = 0;
        for (const QWidget *chip : m_chips) {
            // No gap goes before the first chip, which is the one met while the width is still 0.
            width += chip->sizeHint().width() + (width ? kChipGap : 0);
            height = std::max(height, chip->sizeHint().height());
        }
        return {width + kMarginX * 2, height + kMarginTop + kMarginBottom};
    }
    // The narrowest useful width is that of the widest chip, and the height is what the chips take
    // once wrapped at that width.
    QSize minimumSizeHint() const override
    {
        int width = 0;
        for (const QWidget *chip : m_chips)
            width = std::max(width, chip->sizeHint().width());
        return {width + kMarginX * 2, heightForWidth(width + kMarginX * 2)};
    }
    // The row has no QLayout to answer for it, so without this override the parent layout would
    // not ask how tall the wrapped chips are.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }

protected:
    // A chip whose label changes posts LayoutRequest to its parent. The row may keep its size then
    // and get no resize event, so it places the chips again here as well as asking for a new
    // height.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            place(width(), true);
        }
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent *) override { place(width(), true); }

private:
    static constexpr int kMarginX = Spacing::s16;
    static constexpr int kMarginTop = Spacing::s8;
    static constexpr int kMarginBottom = Spacing::s4;

    // The height the chips take at width; moves them there when apply.
    int place(int width, bool apply) const
    {
        // With margins 16, 8 and 4 and a gap of 8, a width of 200 gives right = 184. Chips 60, 70
        // and 50 wide and 32 high: the first two start at 16 and 84, the third would end at 212
        // and so wraps to y = 48, for a height of 84.
        const int right = width - kMarginX;
        int x = kMarginX;
        int y = kMarginTop;
        int line = 0;
        for (QWidget *chip : m_chips) {
            const QSize size = chip->sizeHint();
            // The first chip of a line does not wrap, however wide, since a new line would give it
            // no more room and would leave an empty one behind.
            if (x > kMarginX && x + size.width() > right) {
                x = kMarginX;
                y += line + kChipGap;
                line = 0;
            }
            // A chip wider than the whole line is cut to the room left, which keeps the right
            // margin.
            if (apply)
                chip->setGeometry(x, y, std::min(size.width(), right - x), size.height());
            x += size.width() + kChipGap;
            line = std::max(line, size.height());
        }
        // Without chips the line height stays 0 and just the vertical margins and the chip-free
        // top remain.
        return y + line + kMarginBottom;
    }

    // Plain pointers in display order; the Qt parent set in addChip owns the chips.
    std::vector<QWidget *> m_chips;
};

// Takes its words from the card delegate's own heading and lines, so the row's text in the model
// follows any change made there.
QString orderRowText(const QWidget *context, const OrderV2Model &order, bool invoice)
{
    return OrderReportCardDelegate::heading(context, order, invoice) + u' ' +
           OrderReportCardDelegate::lines(context, order, invoice).join(u' ');
}

}  // namespace

// Widgets are created without a parent and adopted by the layouts they are added to. The load
// callback is copied, as Retry needs one, while the other two are moved on.
ReportTab::ReportTab(Args args, QWidget *parent)
    : QWidget(parent)
    , m_emptyMessage(std::move(args.emptyMessage))
    , m_emptyIcon(std::move(args.emptyIcon))
    , m_list(new PagedListView)
    , m_filterRow(args.filterRow)
    , m_content(new QWidget)
    , m_stack(nullptr)
    , m_view(nullptr)
{
    // Constructing the layout with m_content installs it there, so the list and the empty view
    // become children of m_content.
    m_stack = new QStackedLayout(m_content);
    m_stack->addWidget(m_list);
    // By default a QListView does not lay its items out again when resized; rows whose height
    // follows the width need it to.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setOnLoadMore(std::move(args.loadMore));

    m_view = new ReadStateView({.onRetry = args.load,
                                .child = m_content,
                                .errorIcon = VornaIcon{QStringLiteral("error_outline")},
                                .onRefresh = std::move(args.refresh)});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Above the read states, so that a filter can be changed while a read runs.
    if (m_filterRow) {
        // Hidden until a read ends with rows; showRead then decides.
        m_filterRow->hide();
        layout->addWidget(m_filterRow);
    }
    layout->addWidget(m_view, 1);
    // The error was handed over as finished text and the empty view reads its title when built, so
    // both must be made again in the new language.
    followLanguage(this, [this] {
        if (m_view->error())
            m_view->setError(l10n::failedToFetchData(this));
        if (m_empty)
            buildEmpty();
    });
}

// The empty view is kept after its first use, so its existence alone does not mean that it is on
// screen.
EmptyData *ReportTab::emptyView() const
{
    return m_empty && m_stack->currentWidget() == m_empty ? m_empty : nullptr;
}

// Makes the empty view, or replaces it when the language changes.
void ReportTab::buildEmpty()
{
    // Must be noted before the old view is removed, because the stack then moves to another widget
    // and the list would come up in place of the empty message.
    const bool shown = m_empty && m_stack->currentWidget() == m_empty;
    if (m_empty) {
        m_stack->removeWidget(m_empty);
        m_empty->deleteLater();
    }
    m_empty = new EmptyData({.icon = m_emptyIcon, .title = m_emptyMessage.read(this).value_or(QString())});
    m_stack->addWidget(m_empty);
    if (shown)
        m_stack->setCurrentWidget(m_empty);
}

// The body lives here because the page's constructor below uses it for orders and events; a call
// from another file would find no template body to instantiate. Rows change just in the three
// branches: a failure without items, or a load over real rows, leaves the model as it was.
template <typename Item, typename Summary>
void ReportTab::show(const PagedListState<Item, Summary> &state, RowListModel<Item> &rows,
                     const std::vector<Item> &placeholders)
{
    const bool loading =
        state.status == PagedListStatus::initial || state.status == PagedListStatus::loading;
    // A failure or an empty answer counts as such just when no items are held: with 50 rows
    // present a failed status keeps the list on screen and raises no error card.
    const bool failed = state.status == PagedListStatus::failed && state.items.empty();
    const bool empty = state.status == PagedListStatus::loaded && state.items.empty();
    if (!state.items.empty()) {
        rows.showRows(state.items);
        m_placeholders = false;
    } else if (loading && (m_placeholders || rows.rowCount() == 0)) {
        // A new read (a filter) keeps what was shown under the bones until its answer.
        rows.showRows(placeholders);
        // Marks the rows as having no order behind them, so that activating one opens nothing.
        m_placeholders = true;
    } else if (empty) {
        // The answer came back empty, so rows kept from an earlier filter must go now.
        rows.showRows({});
        m_placeholders = false;
    }
    showRead(loading, failed, empty, state.status == PagedListStatus::loadingMore);
}

// Switches the stack once a read has ended. While loading it leaves the stack alone, so the bones
// lie over whichever view was there.
void ReportTab::showRead(bool loading, bool failed, bool empty, bool loadingMore)
{
    if (empty) {
        if (!m_empty)
            buildEmpty();
        m_stack->setCurrentWidget(m_empty);
    } else if (!loading) {
        m_stack->setCurrentWidget(m_list);
    }
    // Left as it is during a load, so the chips do not vanish under the finger that has just
    // tapped one.
    if (m_filterRow && !loading)
        m_filterRow->setVisible(!empty && !failed);
    // A further page that fails is silent: the loader goes and the end asks again.
    m_list->setFooterStatus(loadingMore ? PagingFooterStatus::loading : PagingFooterStatus::idle);
    m_view->setLoading(loading);
    // Passing nullopt clears the error of an earlier read.
    m_view->setError(failed ? std::optional(l10n::failedToFetchData(this)) : std::nullopt);
}

// The order of the steps matters: cubits first, then the tabs whose callbacks use them, then
// models and listeners, and the loads last so that no answer arrives before its listener.
OrderReportPage::OrderReportPage(OrderReportMode mode, QWidget *parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_orders(std::make_unique<ReportOrdersCubit>())
    , m_tabs(new QTabBar)
    , m_pages(new QStackedWidget)
{
    const bool invoices = mode == OrderReportMode::invoices;
    // Exactly one of m_receipts and m_events is set, and the shared code below tells the modes
    // apart by testing the pointer.
    if (invoices)
        m_receipts = std::make_unique<ReportOrdersCubit>(kPaidState);
    else
        m_events = std::make_unique<ActivityEventsCubit>();

    QWidget *filterRow = nullptr;
    if (!invoices)
        filterRow = buildFilterRow();
    ReportTab *first = new ReportTab({
        .emptyMessage = &l10n::noOrderMessage,
        .emptyIcon = {.name = QStringLiteral("receipt_long")},
        .load = [this] { loadOrders(); },
        .refresh = [this] { return m_orders->refresh(); },
        .loadMore = [this] { m_orders->loadMore(); },
        .filterRow = filterRow,
    });
    ReportTab *second = new ReportTab({
        .emptyMessage = invoices ? TextKey(&l10n::noOrderMessage) : TextKey(&l10n::noActivityYet),
        .emptyIcon = {.name = invoices ? QStringLiteral("receipt") : QStringLiteral("history")},
        .load = [this] { loadSecondTab(); },
        .refresh = [this]() -> QCoro::Task<void> {
            // Hands on the cubit's task without being a coroutine itself, so the lambda's captures
            // need not survive a suspension.
            return m_receipts ? m_receipts->refresh() : m_events->refresh();
        },
        .loadMore =
            [this] {
                if (m_receipts)
                    m_receipts->loadMore();
                else
                    m_events->loadMore();
            },
    });
    // Borrowed pointers for tab(); the page stack owns the tabs.
    m_tabBodies = {first, second};

    // The orders: invoice cards in the invoices mode, plain ones otherwise.
    auto *orderRows = new RowListModel<OrderV2Model>(
        [this, invoices](const OrderV2Model &order) -> QString {
            return orderRowText(this, order, invoices);
        },
        first->list());
    auto *orderCards = new OrderReportCardDelegate(first->list(), invoices);
    // Ties the delegate's life to its list.
    orderCards->setParent(first->list());
    first->list()->setRowDelegate(orderCards);
    first->list()->setRowsModel(orderRows);
    // The delegate gets the same model as the list, so both look at one set of rows.
    orderCards->setRowsModel(orderRows);
    const auto openOrder = [this](ReportTab *tab, const ReportOrdersCubit &list, int row) {
        // The view's rows can be ahead of the state: during a new filter's read the old rows stay
        // visible while items may be empty, so row 3 of 0 items must be refused here.
        const auto &items = list.state().items;
        if (tab->showsPlaceholders() || row < 0 || row >= int(items.size()))
            return;
        openOrderRoute(this, RouteRequest(kOrderDetailRoute, items[std::size_t(row)]));
    };
    connect(first->list(), &PagedListView::rowActivated, this,
            [this, first, openOrder](int row) { openOrder(first, *m_orders, row); });
    m_subscriptions[0] = m_orders->listen([first, orderRows](const auto &state) {
        first->show(state, *orderRows, placeholderOrders());
    });
    // Puts the current state up at once, so the bones do not wait for the first change.
    first->show(m_orders->state(), *orderRows, placeholderOrders());

    if (invoices) {
        auto *receiptRows = new RowListModel<OrderV2Model>(
            [this](const OrderV2Model &order) -> QString {
                // Receipts use the invoice wording and cards; what sets them apart is the paid
                // filter of their cubit.
                return orderRowText(this, order, true);
            },
            second->list());
        auto *receiptCards = new OrderReportCardDelegate(second->list(), true);
        receiptCards->setParent(second->list());
        second->list()->setRowDelegate(receiptCards);
        second->list()->setRowsModel(receiptRows);
        receiptCards->setRowsModel(receiptRows);
        connect(second->list(), &PagedListView::rowActivated, this,
                [this, second, openOrder](int row) { openOrder(second, *m_receipts, row); });
        m_subscriptions[1] = m_receipts->listen([second, receiptRows](const auto &state) {
            second->show(state, *receiptRows, placeholderOrders());
        });
        second->show(m_receipts->state(), *receiptRows, placeholderOrders());
    } else {
        // The event list gets no rowActivated connection here, unlike the order lists, so
        // activating an event opens nothing.
        auto *eventRows = new RowListModel<ActivityEventModel>(
            [this](const ActivityEventModel &event) -> QString {
                return activityLabel(this, event.type) + u' ' +
                       formatInKathmandu(event.time, QStringLiteral("dd MMM, HH:mm"));
            },
            second->list());
        auto *eventCards = new ActivityRowDelegate(second->list());
        eventCards->setParent(second->list());
        second->list()->setRowDelegate(eventCards);
        second->list()->setRowsModel(eventRows);
        eventCards->setRowsModel(eventRows);
        m_subscriptions[1] = m_events->listen([second, eventRows](const auto &state) {
            second->show(state, *eventRows, placeholderEvents());
        });
        second->show(m_events->state(), *eventRows, placeholderEvents());
    }

    // The labels stay blank until relabel runs. Tabs and pages must be added in the same order,
    // because the tab index is passed straight on as the page index.
    m_tabs->addTab(QString());
    m_tabs->addTab(QString());
    m_tabs->setExpanding(false);
    m_pages->addWidget(first);
    m_pages->addWidget(second);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(new CappedTabBar(m_tabs));
    columnLayout->addWidget(m_pages, 1);
    // A reconnection reads both lists again, the hidden tab's included.
    m_connectivity = new ConnectivityWrapper({.loaderUntilAnswered = false,
                                              .onReconnect =
                                                  [this] {
                                                      loadOrders();
                                                      loadSecondTab();
                                                  }},
                                             column);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold(
        {.appBar = new VornaAppBar(invoices ? TextKey(&l10n::invoiceAndReceiptsTile)
                                            : TextKey(&l10n::allActivityTile)),
         .body = m_connectivity}));
    // Registered for later language changes and then called once for the first labels.
    followLanguage(this, [this] { relabel(); });
    relabel();

    // Both tabs are read up front; switching tabs merely changes the page and starts no read.
    loadOrders();
    loadSecondTab();
}

// The listeners go first, so closing a cubit cannot call into a tab. The tabs are child widgets,
// which QWidget deletes after the cubits held as members are gone.
OrderReportPage::~OrderReportPage()
{
    m_subscriptions = {};
    m_orders->close();
    if (m_receipts)
        m_receipts->close();
    if (m_events)
        m_events->close();
}

// Fills m_chips in the order relabel and setFilter index them: all, paid, unpaid.
QWidget *OrderReportPage::buildFilterRow()
{
    auto *row = new ChipWrapRow;
    // The All chip ignores its own new value: tapping it while it is on leaves it on.
    m_chips[0] = new CusFilterChip(QString(), true, [this](bool) { setFilter(false, false); });
    // Turning one choice on turns the other off. With unpaid set, tapping Paid gives (true,
    // false); tapping it again gives (false, false), which is All.
    m_chips[1] = new CusFilterChip(QString(), false, [this](bool selected) {
        setFilter(selected, selected ? false : m_unpaid);
    });
    m_chips[2] = new CusFilterChip(QString(), false, [this](bool selected) {
        setFilter(selected ? false : m_paid, selected);
    });
    for (CusFilterChip *chip : m_chips)
        row->addChip(chip);
    return row;
}

// At most one of the two flags may be true. The three chips are written back from the flags, since
// a tap on one changes what another should show.
void OrderReportPage::setFilter(bool paid, bool unpaid)
{
    m_paid = paid;
    m_unpaid = unpaid;
    m_chips[0]->setValue(!m_paid && !m_unpaid);
    m_chips[1]->setValue(m_paid);
    m_chips[2]->setValue(m_unpaid);
    loadOrders();
}

// Neither flag set means no filter, which is also how the invoices mode reads, having no chips to
// set them.
void OrderReportPage::loadOrders()
{
    m_orders->load(m_paid     ? ReportPaymentFilter(kPaidState)
                   : m_unpaid ? ReportPaymentFilter(kUnpaidState)
                              : ReportPaymentFilter());
}

// The receipts need no filter passed here, as their cubit got it when constructed.
void OrderReportPage::loadSecondTab()
{
    if (m_receipts)
        m_receipts->load();
    else
        m_events->load();
}

void OrderReportPage::relabel()
{
    const bool invoices = m_mode == OrderReportMode::invoices;
    m_tabs->setTabText(0, invoices ? l10n::reportTabInvoice(this) : l10n::dashOrders(this));
    m_tabs->setTabText(1, invoices ? l10n::reportTabReceipts(this)
                                   : l10n::reportTabActivity(this));
    // Chips are made all together or not at all, so testing the first covers the three; they are
    // null in the invoices mode.
    if (m_chips[0]) {
        m_chips[0]->setLabel(l10n::adminLegalAcceptancesFilterAllLbl(this));
        m_chips[1]->setLabel(l10n::settlementPaid(this));
        m_chips[2]->setLabel(l10n::settlementUnpaid(this));
    }
}

}  // namespace vorna
