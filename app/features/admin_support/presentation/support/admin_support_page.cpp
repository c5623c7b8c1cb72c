/*
 * Draws the support inbox from the cubit's state and runs the ways into a conversation. Every
 * state change and every language change ends in show(), which sets the loading, error, empty and
 * "Load more" parts from that one state. A tapped row goes straight to openThread(); the title
 * bar's button goes through startConversation(), a search sheet and start(), and ends in
 * openThread() as well. The steps are coroutines awaited through Owner, and dismissing a sheet
 * ends the flow quietly.
 */
#include "admin_support_page.h"

#include "features/admin_support/api/admin_support_routes.h"
#include "features/admin_support/presentation/widgets/admin_support_thread_row_delegate.h"

#include "core/bloc/owner.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/icon_label_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "core/widget/sheets/search_picker_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "core/widget/sheets/vorna_sheet_body.h"
#include "l10n/l10n.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The kind sheet closes with one of these strings and start() passes it on to the cubit, whose
// write compares it with "merchant", so the spelling must match there.
const QString kInboxMerchant = QStringLiteral("merchant");
const QString kInboxCustomer = QStringLiteral("customer");

// What the first load's bones are drawn from.
std::vector<AdminSupportThreadModel> placeholderInbox()
{
    // These rows have no thread behind them; the rowActivated handler ignores taps while they
    // show.
    std::vector<AdminSupportThreadModel> rows(3);
    for (AdminSupportThreadModel &row : rows) {
        row.name = QStringLiteral("Placeholder name");
        row.lastMessagePreview = QStringLiteral("A short placeholder message");
    }
    return rows;
}

// The arguments are taken by value, so they live in the coroutine's frame while the request runs;
// references to the caller's locals could dangle by then.
QCoro::Task<QList<AdminDealerRow>> findDealers(AdminDealersRepository dealers, QString query)
{
    const AdminDealerListPage page = co_await dealers.list(query);
    co_return QList<AdminDealerRow>(page.items.begin(), page.items.end());
}

QCoro::Task<QList<AdminSupportUserModel>> findUsers(AdminSupportRepository support, QString query)
{
    const std::vector<AdminSupportUserModel> users = co_await support.searchUsers(query);
    co_return QList<AdminSupportUserModel>(users.begin(), users.end());
}

// The choice between a merchant and a customer.
QWidget *conversationKindSheet(VornaSheet &host)
{
    auto *body = new VornaSheetBody({}, &host);
    const auto choice = [&host, body](VornaIcon icon, QString (*label)(const QWidget *),
                                      const QString &kind) {
        // The tap comes long after this function has returned, so the handler keeps its own copy
        // of kind. Closing with it is what startConversation() awaits.
        auto *button = new IconLabelButton(
            {.label = label(body), .icon = std::move(icon), .outlined = true},
            [&host, kind] { host.closeSheet(kind); });
        body->column()->addWidget(button);
    };
    choice(VornaIcon{QStringLiteral("storefront")}, &l10n::newConversationMerchant, kInboxMerchant);
    choice(VornaIcon{QStringLiteral("person")}, &l10n::newConversationCustomer, kInboxCustomer);
    return body;
}

}  // namespace

AdminSupportPage::AdminSupportPage(std::unique_ptr<AdminSupportCubit> cubit,
                                   AdminDealersRepository dealers, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_dealers(std::move(dealers))
    , m_list(new PagedListView)
    , m_rows(new RowListModel<AdminSupportThreadModel>(
          [this](const AdminSupportThreadModel &thread) -> QString {
              // The row's text joins label and preview: "Shop" with "Hello" gives "Shop, Hello".
              // Without a preview the label stands alone, with no trailing comma.
              const QString label = adminSupportThreadLabel(thread, this);
              return thread.lastMessagePreview.isEmpty()
                         ? label
                         : label + QStringLiteral(", ") + thread.lastMessagePreview;
          },
          m_list))
    , m_delegate(new AdminSupportThreadRowDelegate(m_list))
    , m_loadMore(new VornaTextButton(TextKey(&l10n::adminSupportLoadMoreBtn),
                                     [this] { m_cubit->loadMore(); }))
    , m_new(new AppBarButton(VornaIcon{QStringLiteral("add_comment")},
                             [this] { launch(startConversation()); }))
    , m_empty(new KeyedEmptyData({.icon = VornaIcon{QStringLiteral("support_agent")},
                                  .title = &l10n::support,
                                  .subtitle = &l10n::supportThreadsEmpty}))
    , m_stack(new QStackedWidget)
{
    m_delegate->setParent(m_list);
    m_list->setRowDelegate(m_delegate);
    m_list->setRowsModel(m_rows);
    m_delegate->setRowsModel(m_rows);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_list, &PagedListView::rowActivated, this, [this](int row) {
        // The index is checked against the rows of this moment, and placeholder rows of a first
        // load cannot be opened.
        if (row < 0 || row >= m_rows->rowCount() || m_view->isLoading())
            return;
        // This reference points into the model, whose rows show() replaces. openThread() therefore
        // takes its strings by value.
        const AdminSupportThreadModel &thread = m_rows->at(row);
        launch(openThread(thread.threadId, adminSupportThreadLabel(thread, this)));
    });
    followLanguage(m_new, [this] {
        m_new->setAccessibleName(l10n::newConversation(m_new));
        m_new->setToolTip(l10n::newConversation(m_new));
    });

    auto *refresh = new VornaRefreshIndicator([this] { return m_cubit->reload(); }, m_list);
    auto *listPage = new QWidget;
    auto *listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(0, 0, 0, Spacing::s8);
    listColumn->setSpacing(Spacing::s4);
    listColumn->addWidget(refresh, 1);
    listColumn->addWidget(m_loadMore, 0, Qt::AlignHCenter);
    // The list page has to be added first, because show() selects it as widget(0).
    m_stack->addWidget(listPage);
    m_stack->addWidget(m_empty);

    m_view = new ReadStateView({.onRetry = [this] { m_cubit->load(); },
                                .child = m_stack,
                                .errorIcon = VornaIcon{QStringLiteral("error_outline")}});
    // Set up after m_view is assigned, since show() uses it. Texts such as the error message and
    // the "Load more" label are put into widgets as finished strings, so a new language needs both
    // the forgotten row layouts and another show().
    followLanguage(m_view, [this] {
        m_delegate->forgetLayouts();
        show();
    });
    m_connectivity = new ConnectivityWrapper(
        {.onReconnect = [this] { m_cubit->load(); }}, m_view);

    auto *bar = new VornaAppBar(TextKey(&l10n::support));
    bar->addAction(m_new);
    auto *frame = new VornaScaffold({.appBar = bar, .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // Listening starts before load(), so its first state change is not missed. The show() in
    // between draws the initial state, which counts as a first load and brings up the placeholder
    // rows.
    m_subscription = m_cubit->listen([this](const auto &) { show(); });
    show();
    m_cubit->load();
}

AdminSupportPage::~AdminSupportPage()
{
    // The subscription goes first, so that nothing the cubit reports while closing can call show()
    // on a page being destroyed.
    m_subscription = {};
    m_cubit->close();
}

bool AdminSupportPage::showsEmpty() const
{
    return m_stack->currentWidget() == m_empty;
}

void AdminSupportPage::show()
{
    const AdminSupportCubit::State &state = m_cubit->state();
    const bool empty = state.items.empty();
    // Only an empty list counts as a first load. A reload with rows on screen keeps them visible
    // until the new ones arrive.
    const bool firstLoad = empty && (state.status == PagedListStatus::initial ||
                                     state.status == PagedListStatus::loading);
    m_view->setLoading(firstLoad);
    // A failure takes over the view only when there is nothing to show: with 50 rows loaded, a
    // failed load leaves them in place.
    m_view->setError(state.status == PagedListStatus::failed && empty
                         ? std::optional(messageCode(state.errorCode, this))
                         : std::nullopt);
    m_rows->showRows(firstLoad ? placeholderInbox() : state.items);
    // A failed first load selects the empty page too, but by then m_view has been given its error.
    m_stack->setCurrentWidget(!firstLoad && empty ? static_cast<QWidget *>(m_empty)
                                                  : m_stack->widget(0));
    const bool loadingMore = state.status == PagedListStatus::loadingMore;
    // The button stays in place while the next page loads, disabled and relabelled, and goes when
    // no page is left or the list is empty.
    m_loadMore->setVisible(state.hasMore && !empty);
    // Also disabled during a reload, since a further page would belong to the list that is being
    // replaced.
    m_loadMore->setEnabled(!loadingMore && state.status != PagedListStatus::loading);
    m_loadMore->setLabel(loadingMore ? l10n::loading(this) : l10n::adminSupportLoadMoreBtn(this));
}

QCoro::Task<void> AdminSupportPage::openThread(QString threadId, QString title)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    // Without a navigator nothing opens, and the inbox is not loaded again either.
    if (!navigator)
        co_return;
    auto opening = navigator->push(
        kAdminSupportThreadRoute,
        AdminSupportThreadArgs{.threadId = std::move(threadId), .title = std::move(title)});
    // The title and id were moved into the route's arguments, so neither may be used past this
    // point. The load waits for the conversation to end, and its first page also brings a fresh
    // unread count.
    co_await owner.call(std::move(opening));
    m_cubit->load();
}

QCoro::Task<void> AdminSupportPage::startConversation()
{
    const Owner owner(this);
    const std::optional<QString> kind =
        co_await owner.call(showVornaSheet<QString>(this, &conversationKindSheet));
    // No kind means that the sheet was closed without a choice.
    if (!kind)
        co_return;
    if (*kind == kInboxMerchant) {
        // The search callback captures a copy of the repository rather than the page, so a search
        // does not reach back into this widget.
        const AdminDealersRepository dealers = m_dealers;
        SearchPickerArgs<AdminDealerRow> args{
            .hint = l10n::searchMerchantHint(this),
            .search = [dealers](QString query) { return findDealers(dealers, std::move(query)); },
            .title = [](const AdminDealerRow &dealer) { return dealer.displayName; },
            .subtitle = [](const AdminDealerRow &dealer) { return dealer.code; }};
        const std::optional<AdminDealerRow> dealer =
            co_await owner.call(showSearchPickerSheet(this, std::move(args)));
        if (!dealer)
            co_return;
        // Awaited to the end, so this flow finishes only after the conversation it opened has
        // closed or the start has failed.
        co_await owner.call(start(kInboxMerchant, dealer->id, dealer->displayName));
        co_return;
    }
    // Reached for every kind but merchant; the sheet offers just one other. The page's own
    // repository serves this search, while the thread itself is started through the cubit.
    const AdminSupportRepository support = m_repository;
    SearchPickerArgs<AdminSupportUserModel> args{
        .hint = l10n::searchCustomerHint(this),
        .search = [support](QString query) { return findUsers(support, std::move(query)); },
        .title = [](const AdminSupportUserModel &user) { return user.title(); },
        .subtitle = [](const AdminSupportUserModel &user) { return user.phone; }};
    const std::optional<AdminSupportUserModel> user =
        co_await owner.call(showSearchPickerSheet(this, std::move(args)));
    if (!user)
        co_return;
    co_await owner.call(start(kInboxCustomer, user->id, user->title()));
}

QCoro::Task<void> AdminSupportPage::start(QString kind, QString targetId, QString title)
{
    const Owner owner(this);
    const WriteResult<QString> started =
        co_await owner.call(m_cubit->startThread(std::move(kind), std::move(targetId)));
    // Checked before written(), because a press during a running start is no failure and should
    // not raise an error message. The start already running opens its own conversation.
    if (started.end == WriteEnd::busy)
        co_return;
    if (!started.written()) {
        showSnack(this, messageCode(started.code(), this), SnackType::error);
        co_return;
    }
    // The value is read only after written() has held. The title comes from the picked row, so the
    // conversation can be named without another request.
    co_await owner.call(openThread(*started.value, std::move(title)));
}

}  // namespace vorna
