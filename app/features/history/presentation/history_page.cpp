/*
 * Shows one history in three tabs, with a summary of unpaid amounts above them and actions on each
 * order card. A tab tap, retry, refresh or reconnect calls get(), which only starts a load; the
 * answer comes back as a cubit state, and show() redraws the page from it. Card actions go through
 * act() to a sheet or an opener, and writes end in the change or rating listener, which reloads
 * the active tab on success. m_active names the tab that is drawn and loaded, so it must be set
 * before either. The linked page has neither a rating cubit nor a role.
 */
#include "history_page.h"

#include "features/history/presentation/cubit/history_cubit.h"
#include "features/history/presentation/cubit/history_writes.h"
#include "features/history/presentation/receipt/order_receipt.h"
#include "features/history/presentation/widgets/history_sheets.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/format/format_to_locale.h"
#include "core/frame/ad_carousel_slot.h"
#include "core/frame/capped_tab_bar.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/nav_bottom.h"
#include "core/network/message_code.h"
#include "core/openers/open_in_maps.h"
#include "core/openers/url_launcher.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/user_type/active_role.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QLocale>
#include <QStackedLayout>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>
#include <vector>

namespace vorna {

namespace {

// The position here is the tab's index in the bar, and tabLabel() names the tabs by the same
// order, so the two must change together.
const QStringList kHistoryTabs{legacy_status::kOngoing, legacy_status::kCompleted,
                               legacy_status::kCancalled};

double amountOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// Rupees with no decimals, a half going up.
double wholeRupees(double amount)
{
    // For example 12.5 gives 13 and 12.4 gives 12.
    return std::floor(amount + 0.5);
}

// Per member (the trimmed "deliveredBy"), what the completed, unsettled orders add up to, in
// the order the members first appear.
std::vector<std::pair<QString, double>> byMemberUnpaid(const std::vector<Order> &orders)
{
    // A vector with a linear search keeps the order of first appearance, which a map would lose.
    // Orders of A for 100, B for 50 and "A " for 25 give A 125, then B 50.
    std::vector<std::pair<QString, double>> members;
    for (const Order &order : orders) {
        if (order.requestStatus != legacy_status::kCompleted || order.settledWithBusiness)
            continue;
        const QString member = order.deliveredBy.trimmed();
        if (member.isEmpty())
            continue;
        auto found = std::find_if(members.begin(), members.end(),
                                  [&](const auto &entry) { return entry.first == member; });
        // The iterator is taken from insert, since growing the vector may invalidate the old one.
        if (found == members.end())
            found = members.insert(members.end(), {member, 0.0});
        found->second += amountOf(order.totalAmount);
    }
    return members;
}

QString tabLabel(const QWidget *context, int index)
{
    const QString name = index == 0   ? l10n::ongoing(context)
                         : index == 1 ? l10n::full(context)
                                      : l10n::cancalled(context);
    return name + u' ' + l10n::bizClaimOrderLbl(context);
}

}  // namespace

// Builds the page, subscribes to its cubits, draws the state already held and queues the first
// load. The widgets must all exist before show() runs, because it touches the tab row, body, cards
// and list without null checks.
HistoryPage::HistoryPage(Kind kind, QString active, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_active(std::move(active))
    , m_history(kind == Kind::linked ? static_cast<HistoryTabsCubit &>(read<HistoryLinkedCubit>(parent))
                                     : static_cast<HistoryTabsCubit &>(read<HistoryCubit>(parent)))
    , m_changes(read<RequestChangeCubit>(parent))
    , m_appBar(new VornaAppBar(kind == Kind::linked
                                   ? TextKey([](const QWidget *c) -> QString {
                                         return l10n::businessLabel(c) + u' ' + l10n::history(c);
                                     })
                                   : TextKey(&l10n::history)))
    , m_summary(new QWidget)
    , m_summaryLines(new QVBoxLayout(m_summary))
    , m_progress(new KitDivider(ColorRole::accent))
    , m_tabs(new QTabBar)
    , m_tabRow(nullptr)
    , m_list(new PagedListView)
    , m_rows(new RowListModel<Order>([](const Order &order) { return u'#' + order.ticketId; },
                                     m_list))
    , m_cards(new HistoryCardDelegate(m_list, kind, [this] { return actingAsBusiness(); }))
    , m_content(new QWidget)
    , m_stack(new QStackedLayout(m_content))
    , m_body(nullptr)
    , m_connectivity(nullptr)
{
    // The load functions of HistoryTabsCubit are protected, so the page keeps callbacks bound to
    // the concrete cubit, while m_history serves for state and listening.
    if (kind == Kind::linked) {
        auto &linked = read<HistoryLinkedCubit>(parent);
        m_load = [&linked](const QString &status) { linked.getlinkedrequestcylinder(status); };
        m_loadMore = [&linked](const QString &status) {
            linked.loadMoreLinkedRequestedCylinder(status);
        };
    } else {
        auto &own = read<HistoryCubit>(parent);
        m_rating = &read<RatingCubit>(parent);
        m_role = &read<ActiveRole>(parent);
        // The role is asked at each load rather than captured once, so a load after a role change
        // reads the list that fits the new role.
        m_load = [this, &own](const QString &status) {
            if (actingAsBusiness())
                own.getAllRequestedCylinder(status);
            else
                own.getRequestedCylinder(status);
        };
        m_loadMore = [this, &own](const QString &status) {
            own.loadMoreRequestedCylinder(status, actingAsBusiness());
        };
    }

    m_summaryLines->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s16, 0);
    m_summaryLines->setSpacing(Spacing::s4);
    m_summary->hide();
    m_progress->setFixedHeight(2);
    m_progress->hide();

    // Added before the signals are connected: the first tab becomes current at once, and
    // onTabTap() would then reach show() while m_body is still null. The labels stay blank until
    // show() sets them.
    for (int tab = 0; tab < 3; ++tab)
        m_tabs->addTab(QString());
    m_tabs->setExpanding(false);
    connect(m_tabs, &QTabBar::tabBarClicked, this, &HistoryPage::onTabTap);
    // Covers tab changes made without a click, such as by keyboard. The comparison with m_active
    // keeps a change that is already handled from loading twice.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && kHistoryTabs.value(index) != m_active)
            onTabTap(index);
    });

    m_list->setRowsModel(m_rows);
    m_list->setRowDelegate(m_cards);
    m_cards->setRowsModel(m_rows);
    m_cards->setOnAction([this](int row, int action) { act(row, action); });
    m_list->setOnLoadMore([this] { loadMoreNearEnd(); });
    m_stack->addWidget(m_list);
    m_body = new ReadStateView({.onRetry = [this] { get(m_active); },
                                .child = m_content,
                                .onRefresh = [this]() -> QCoro::Task<void> {
                                    get(m_active);
                                    // The refresh task ends as soon as the load is started; the
                                    // page follows the load itself through the history listener.
                                    co_return;
                                }});

    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(Spacing::s8);
    columnLayout->addWidget(m_summary);
    columnLayout->addWidget(m_progress);
    if (kind == Kind::own) {
        if (QWidget *ads = buildAdCarousel(column, {.placement = QStringLiteral("history_inline"),
                                                    .height = 100,
                                                    .fit = ImageFit::cover}))
            columnLayout->addWidget(ads);
    }
    m_tabRow = new CappedTabBar(m_tabs);
    columnLayout->addWidget(m_tabRow);
    columnLayout->addWidget(m_body, 1);
    m_connectivity = new ConnectivityWrapper(
        {.onReconnect = [this] { get(m_active); }}, column);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.appBar = m_appBar, .body = m_connectivity}));

    // The flag set by loadMoreNearEnd() is released here, once a success is no longer loading more
    // or an error arrives. A success that still has loadingMore set must not release it, or the
    // same page could be asked for again.
    m_historySubscription = m_history.listen([this](const HistoryState &state) {
        if (const HistorySuccess *success = state.as<HistorySuccess>();
            success && !success->loadingMore)
            m_loadMoreAsked = false;
        if (const HistoryError *error = state.as<HistoryError>()) {
            m_loadMoreAsked = false;
            showSnack(this, messageCode(error->message, this), SnackType::error);
        }
        show(state);
    });
    const RequestChangeOrigin origin = kind == Kind::linked ? RequestChangeOrigin::linkedHistory
                                                            : RequestChangeOrigin::history;
    // Both pages share this cubit, so results with the other page's origin are ignored here. The
    // progress line appears on the own page only, and every state other than loading hides it.
    m_changeSubscription = m_changes.listen([this, origin](const RequestChangeState &state) {
        if (const auto *loading = state.as<RequestChangeLoading>())
            m_progress->setVisible(m_kind == Kind::own && loading->origin == origin);
        else
            m_progress->hide();
        // The changed order may now belong to another tab or summary, so the active tab is read
        // again instead of being edited in place.
        if (const auto *done = state.as<RequestChangeSuccess>(); done && done->origin == origin) {
            showSnack(this, l10n::orderStatusChanged(this), SnackType::success);
            get(m_active);
        }
        if (const auto *error = state.as<RequestChangeError>(); error && error->origin == origin)
            showSnack(this, messageCode(error->message, this), SnackType::error);
    });
    // Only the own page has a rating cubit.
    if (m_rating) {
        m_ratingSubscription = m_rating->listen([this](const RatingState &state) {
            if (state.is<RatingSuccess>()) {
                showSnack(this, l10n::ratingSubmittedSuccessfully(this), SnackType::success);
                get(m_active);
            } else if (const RatingError *error = state.as<RatingError>()) {
                showSnack(this, messageCode(error->message, this), SnackType::error);
            }
        });
    }
    // Draws what the cubit already holds, which may be a persisted list, so the page has content
    // before the first load answers.
    show(m_history.state());
    // After the first frame, while the page is still shown.
    QTimer::singleShot(0, this, [this] { get(m_active); });
}

HistoryPage::~HistoryPage() = default;

// Without a role, as on the linked page, the answer is false.
bool HistoryPage::actingAsBusiness() const
{
    return m_role && m_role->displayUserType() == UserType::business;
}

// Must name the same list that m_load reads, because a write whose answer is lost looks for its
// order there.
HistorySource HistoryPage::source() const
{
    if (m_kind == Kind::linked)
        return HistorySource::linked;
    return actingAsBusiness() ? HistorySource::business : HistorySource::own;
}

void HistoryPage::get(const QString &status)
{
    m_load(status);
}

void HistoryPage::onTabTap(int index)
{
    // A click on the bar outside the tabs arrives as index -1.
    if (index < 0 || index >= kHistoryTabs.size())
        return;
    // Set before show() and get(), which both work on m_active. The held list of the new tab is
    // drawn first, then its load starts.
    m_active = kHistoryTabs[index];
    m_list->scrollToTop();
    show(m_history.state());
    get(m_active);
}

// Asks for one further page at a time. It does nothing without a success, during a running read,
// or when the active tab has no more orders.
void HistoryPage::loadMoreNearEnd()
{
    const HistorySuccess *success = m_history.state().as<HistorySuccess>();
    if (m_loadMoreAsked || !success || success->loadingMore || !success->hasMoreOf(m_active))
        return;
    // Raised before the call, since the list may report its end again before the cubit publishes a
    // state with loadingMore set.
    m_loadMoreAsked = true;
    m_loadMore(m_active);
}

QStringList HistoryPage::summaryLines() const
{
    QStringList lines;
    for (int i = 0; i < m_summaryLines->count(); ++i) {
        // Reads the lines back from the widgets on screen, so the result is what showSummary()
        // last built.
        if (auto *text = qobject_cast<KitText *>(m_summaryLines->itemAt(i)->widget()))
            lines << text->text();
    }
    return lines;
}

// Null while the list is on top, even if an empty view built earlier still sits in the stack.
EmptyData *HistoryPage::emptyView() const
{
    return m_stack->currentWidget() == m_empty ? m_empty : nullptr;
}

// Rebuilds the lines from nothing at each state. The linked page gets one total to pay, a business
// gets one line for each member, and otherwise the summary stays hidden.
void HistoryPage::showSummary(const HistoryState &state)
{
    // A layout item doesn't own its widget, so both have to be deleted.
    while (QLayoutItem *item = m_summaryLines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const HistorySuccess *success = state.as<HistorySuccess>();
    std::vector<TextKey> lines;
    // Covers the completed orders held in the state, leaving out those already settled.
    if (success && m_kind == Kind::linked) {
        double sum = 0;
        for (const Order &order : success->model.completedOrder) {
            if (!order.settledWithBusiness)
                sum += amountOf(order.totalAmount);
        }
        if (sum > 0) {
            // Rounded once, after adding up: two orders of 100.4 make 200.8 and show as 201, where
            // rounding each first would show 200.
            const double whole = wholeRupees(sum);
            lines.push_back([whole](const QWidget *c) -> QString {
                return l10n::amountToPayToBusiness(c) + QStringLiteral(": ") + npr(c, whole);
            });
        }
    } else if (success && actingAsBusiness()) {
        for (const auto &[member, amount] : byMemberUnpaid(success->model.completedOrder)) {
            if (amount <= 0)
                continue;
            // Member and amount are copied into the key below, because the map-like list they come
            // from ends with this loop.
            const double whole = wholeRupees(amount);
            lines.push_back([member, whole](const QWidget *c) -> QString {
                return member + QStringLiteral(": ") + npr(c, whole) + u' ' +
                       l10n::historyToReceiveLbl(c);
            });
        }
    }
    for (TextKey &line : lines) {
        m_summaryLines->addWidget(new KitText(
            {.key = std::move(line),
             .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}));
    }
    m_summary->setVisible(!lines.empty());
}

// Puts the empty view on top and reuses the present one while title, subtitle and button are
// unchanged. Since the key holds the translated texts, a language change gives a new key and so a
// new view.
void HistoryPage::showEmpty(const QString &title, const QString &subtitle, bool orderButton)
{
    const QString key = title + u'\n' + subtitle + u'\n' + QString::number(orderButton);
    if (!m_empty || key != m_emptyKey) {
        EmptyData::Args args{.icon = {.name = QStringLiteral("not_interested")},
                             .title = title,
                             .subtitle = subtitle};
        if (orderButton) {
            args.icon = {.name = QStringLiteral("receipt_long")};
            args.buttonText = l10n::orderNow(this);
            args.onButtonTap = [] { NavBottom::showTab(0); };
        }
        // Taken out of the stack at once but deleted later, so that events already under way can
        // still finish with the old widget.
        if (m_empty) {
            m_stack->removeWidget(m_empty);
            m_empty->deleteLater();
        }
        m_empty = new EmptyData(std::move(args));
        if (orderButton && m_empty->card()->actionButton())
            m_empty->card()->actionButton()->setToolTip(l10n::orderNowDesc(this));
        m_emptyKey = key;
        m_stack->addWidget(m_empty);
    }
    m_stack->setCurrentWidget(m_empty);
}

// Draws the whole page from one state. Initial shows the waiting text, loading shows placeholder
// cards, success shows the active tab's list or its empty view, and an error sets the message on
// m_body and leaves the stack beneath as it was.
void HistoryPage::show(const HistoryState &state)
{
    const HistorySuccess *success = state.as<HistorySuccess>();
    const HistoryLoading *loading = state.as<HistoryLoading>();
    {
        // Without the blocker, moving the bar to m_active could signal a change back into the
        // page. The inner block ends it before the labels are set.
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(int(kHistoryTabs.indexOf(m_active)));
    }
    for (int tab = 0; tab < 3; ++tab) {
        QString label = tabLabel(this, tab);
        // Counts appear only with a success, for example " (12)" after the name.
        if (success)
            label += QStringLiteral(" (") +
                     QString::number(success->model.lengthOf(kHistoryTabs[tab])) + u')';
        m_tabs->setTabText(tab, label);
    }
    showSummary(state);
    // On the initial state and on an error there are no lists to choose between, so the tabs are
    // hidden.
    m_tabRow->setVisible(success || loading);
    m_body->setError(state.is<HistoryError>() ? std::optional(l10n::failedToFetchData(this))
                                              : std::nullopt);
    // Both settings are made for every state, so leaving the loading state also takes the skeleton
    // off and enables the list again.
    m_cards->setSkeleton(loading != nullptr);
    m_list->setEnabled(loading == nullptr);
    if (state.is<HistoryInitial>()) {
        showEmpty(l10n::tryingToFetchData(this), QString(), false);
        return;
    }
    if (!success && !loading)
        return;
    std::vector<Order> orders;
    if (loading)
        orders = loading->placeholders;
    else if (kHistoryTabs.contains(m_active))
        orders = success->model.listOf(m_active);
    const bool loadingMore = success && success->loadingMore;
    const bool hasMore = success && success->hasMoreOf(m_active) && kHistoryTabs.contains(m_active);
    // While a further page is being read, an empty list is not yet final, so the list with its
    // loading footer is shown instead.
    if (orders.empty() && !loadingMore) {
        const QString tab = m_active.toLower();
        const QString title = tab == u"ongoing"     ? l10n::noOngoingOrder(this)
                              : tab == u"completed" ? l10n::noCompletedOrder(this)
                                                    : l10n::noCancalledOrder(this);
        // The order button is offered on the own page to customers and members. It follows
        // userType(), not the displayed type that actingAsBusiness() uses.
        bool offersOrder = false;
        if (m_kind == Kind::own && m_role) {
            const UserType role = m_role->userType();
            offersOrder = role == UserType::customer || role == UserType::member;
        }
        showEmpty(title,
                  m_kind == Kind::linked ? l10n::noOrderMessageLinked(this)
                                         : l10n::noOrderMessage(this),
                  offersOrder);
        return;
    }
    m_stack->setCurrentWidget(m_list);
    m_rows->replaceAll(std::move(orders));
    m_cards->forgetLayouts();
    // The footer already shows loading when more orders exist, before their read begins, so the
    // end of the list doesn't look final.
    m_list->setFooterStatus(loadingMore || (hasMore && m_rows->rowCount() > 0)
                                ? PagingFooterStatus::loading
                                : PagingFooterStatus::idle);
}

void HistoryPage::act(int row, int action)
{
    // Skeleton cards stand for placeholders, not real orders, and the row may have gone since the
    // press.
    if (m_cards->skeleton() || row < 0 || row >= m_rows->rowCount())
        return;
    // A copy, because a state arriving while a sheet is open replaces the rows.
    const Order order = m_rows->at(row);
    switch (action) {
    case HistoryCardDelegate::call: {
        // The linked page and a business dial the order's phone number; a customer's own page
        // dials the value in the order's business field.
        const bool dialsCustomer = m_kind == Kind::linked || actingAsBusiness();
        const QString number = dialsCustomer ? order.phoneNumber : order.business;
        // The values are passed as parameters, which the coroutine frame keeps. Captures would die
        // with the temporary lambda at its first suspension.
        launch([](QWidget *context, QString url) -> QCoro::Task<void> {
            co_await UrlLauncher().open(context, std::move(url));
        }(this, QStringLiteral("tel://") + number));
        break;
    }
    case HistoryCardDelegate::rate:
        launch(rate(order));
        break;
    case HistoryCardDelegate::map: {
        // Expects "lat,lng": "27.7, 85.3" opens the map at 27.7 and 85.3, while "27.7" alone or
        // text that isn't a number opens nothing.
        const QStringList parts = order.deliveryLocationRaw.split(u',');
        bool latOk = false;
        bool lngOk = false;
        const double lat = parts.value(0).trimmed().toDouble(&latOk);
        const double lng = parts.value(1).trimmed().toDouble(&lngOk);
        if (parts.size() >= 2 && latOk && lngOk)
            launch([](QString label, double la, double ln, QString about) -> QCoro::Task<void> {
                co_await openInMaps(std::move(label), la, ln, std::move(about));
            }(l10n::customerLocation(this), lat, lng, l10n::directions(this)));
        break;
    }
    case HistoryCardDelegate::changeStatus:
        launch(changeStatus(order));
        break;
    case HistoryCardDelegate::markPaid:
        launch(confirmPaid(order));
        break;
    case HistoryCardDelegate::share:
        launch(shareOrderReceipt(this, order));
        break;
    default:
        break;
    }
}

// Needs m_rating, so it belongs to the own page. The order is taken by value to stay valid while
// the sheet is open.
QCoro::Task<void> HistoryPage::rate(Order order)
{
    const Owner owner(this);
    const VornaSheetBuilder sheet = [](VornaSheet &) -> QWidget * {
        return new RatingBottomSheet;
    };
    const std::optional<QString> rating = co_await owner.call(
        showVornaSheet<QString>(this, sheet, {.backgroundColor = ColorRole::transparent}));
    // No value means the sheet closed without an answer, so nothing is said or sent.
    if (!rating)
        co_return;
    // A submitted answer with no star chosen gets a message, and the rating is not sent.
    if (rating->isEmpty() || *rating == u"0") {
        showSnack(this, l10n::pleaseRateFrom1To5Stars(this), SnackType::error);
        co_return;
    }
    m_rating->giveRating(order, *rating);
}

// Asks for the new status with the current one given to the sheet, then hands the choice to the
// change cubit. The outcome returns through the change listener, which matches it by origin.
QCoro::Task<void> HistoryPage::changeStatus(Order order)
{
    const Owner owner(this);
    const QString current = order.requestStatus;
    const VornaSheetBuilder sheet = [current](VornaSheet &) -> QWidget * {
        return new ChangeOrderStatusBottomSheet(current);
    };
    const std::optional<QString> status = co_await owner.call(
        showVornaSheet<QString>(this, sheet, {.backgroundColor = ColorRole::transparent}));
    if (!status)
        co_return;
    m_changes.changeOrderStatus(order.id, *status,
                                m_kind == Kind::linked ? RequestChangeOrigin::linkedHistory
                                                       : RequestChangeOrigin::history,
                                source());
}

// Asks before marking the order paid; only an explicit yes sends the write.
QCoro::Task<void> HistoryPage::confirmPaid(Order order)
{
    const Owner owner(this);
    const QString title = l10n::markAsPaid(this);
    const QString message = l10n::historyMarkPaidConfirm(this, order.ticketId,
                                                         npr(this, order.totalAmount));
    const VornaSheetBuilder sheet = [title, message](VornaSheet &host) -> QWidget * {
        // closeSheet(true) supplies the value the wait below receives. The host reference stays
        // good because the question is created as the host's child.
        return new DailogueYesNoBottomSheet({.onYes = [&host] { host.closeSheet(true); },
                                             .yesText = title,
                                             .title = title,
                                             .message = message,
                                             .icon = VornaIcon{QStringLiteral("payments")}},
                                            &host);
    };
    const std::optional<bool> yes = co_await owner.call(
        showVornaSheet<bool>(this, sheet, {.backgroundColor = ColorRole::transparent}));
    // Having no value and having false both mean no, and the first test must come first because an
    // empty optional can't be dereferenced.
    if (!yes || !*yes)
        co_return;
    m_changes.markOrderPaid(order.id, RequestChangeOrigin::history, source());
}

}  // namespace vorna
