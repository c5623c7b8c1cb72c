/*
 * Runs the dealer's order desk: it owns the order list and the unsettled cash, and reads the order
 * actions and the staff members from providers above it. State arrives through the subscriptions
 * made in the constructor and is passed on to the tabs, their bodies and the unpaid bar. A hit on
 * a card goes through onCard to runAction, which hands the flow to m_inFlight under the order's
 * id. Apart from completing a delivery and correcting an order, the flows write through m_actions,
 * and their outcome comes back in onAction. There m_origin tells this page's own writes from those
 * of others who share m_actions.
 */
#include "business_orders_page.h"

#include "dealer_tab_label.h"
#include "desk_order_detail_sheet.h"
#include "desk_order_flows.h"
#include "desk_tab_body.h"
#include "desk_tabs_layout.h"
#include "settle_bottom_sheet.h"
#include "unpaid_by_staff_bar.h"

#include "features/desk/api/desk_fleet.h"
#include "features/desk/presentation/cubit/cash_unsettled_cubit.h"
#include "features/desk/presentation/cubit/dealer_members_cubit.h"
#include "features/desk/presentation/cubit/dealer_order_list_cubit.h"
#include "features/desk/presentation/widgets/eta_picker_bottom_sheet.h"
#include "features/desk/presentation/widgets/staff_picker_bottom_sheet.h"
#include "features/order/api/cancel_reason_bottom_sheet.h"
#include "features/order/api/order_action_cubit.h"
#include "features/order/api/order_v2_repository.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_icon_button.h"
#include "core/network/message_code.h"
#include "core/notifications/order_change_signal.h"
#include "core/user_type/active_role.h"
#include "core/utils/clock.h"
#include "core/utils/vorna_haptics.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/window_lifecycle.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QStackedLayout>
#include <QTabBar>

namespace vorna {

// The fields are initialised in the order the header declares them, so m_dealerId has to stay
// ahead of m_orders, which is built from it.
BusinessOrdersPage::BusinessOrdersPage(QWidget *parent)
    : QWidget(parent)
    , m_actions(read<OrderActionCubit>(parent))
    , m_members(read<DealerMembersCubit>(parent))
    , m_dealerId(read<ActiveRole>(parent).isLinkedTo())
    , m_origin(OrderActionCubit::newOrigin())
    , m_orders(std::make_unique<DealerOrderListCubit>(m_dealerId))
    , m_cash(std::make_unique<CashUnsettledCubit>())
    , m_appBar(new VornaAppBar(QString()))
    , m_tabs(new QTabBar)
    , m_stack(new QStackedLayout)
    , m_unpaid(new UnpaidByStaffBar(
          [this](const AgentCashPositionModel &member) { launch(settle(member)); }))
    , m_lifecycle(new WindowLifecycle(this))
{
    // The fleet is optional: there may be no source, the source may have no make function, or make
    // may return nothing. m_fleet is then null, and each use of it has to allow for that.
    if (const DeskFleetSource *source = ProviderScope::find<DeskFleetSource>(parent);
        source && source->make)
        m_fleet = source->make(m_dealerId, this);
    if (m_fleet) {
        m_mapButton =
            new VornaIconButton({.icon = {.name = QStringLiteral("map"), .outlined = true},
                                 .color = ColorRole::accent,
                                 .onTap = [this] { m_fleet->openMap(this); }});
        m_mapButton->setObjectName(QStringLiteral("open-fleet-map"));
        // Stays hidden until fleetChanged finds that the fleet has deliveries.
        m_mapButton->setVisible(false);
        m_appBar->addAction(m_mapButton);
        connect(m_fleet.get(), &DeskFleet::changed, this, &BusinessOrdersPage::fleetChanged);
        // The fleet follows the window: it pauses and resumes with it.
        connect(m_lifecycle, &WindowLifecycle::paused, m_fleet.get(), &DeskFleet::pause);
        connect(m_lifecycle, &WindowLifecycle::resumed, m_fleet.get(), &DeskFleet::resume);
    }

    // The position in kDeskTabGroups is also the tab's index, the body's index and the page in the
    // stack. showDealerTabLabels writes the ongoing, completed and cancelled captions to tabs 0, 1
    // and 2, so that order and this one have to agree.
    for (std::size_t index = 0; index < kDeskTabGroups.size(); ++index) {
        const OrderTabGroup group = kDeskTabGroups[index];
        m_tabs->addTab(QString());
        // The callbacks ask the page each time they are called instead of holding a value, so a
        // body drawn later gets the staff names, badges and connection of that moment.
        m_bodies[index] = new DeskTabBody(
            {
                .cards = {.staffName = [this](const QString &id) { return staffNameFor(id); },
                          .fleetBadge =
                              [this](const QString &orderId) {
                                  return m_fleet ? m_fleet->badgeFor(orderId) : std::nullopt;
                              },
                          .online = [this] { return online(); }},
                .onRetry = [this] { reload(); },
                .onRefresh = [this] { return refresh(); },
                .onLoadMore = [this, group] { m_orders->loadMore(group); },
                .onCard = [this](const OrderV2Model &order,
                                 const DeskCardHit &hit) { onCard(order, hit); },
            },
            this);
        m_stack->addWidget(m_bodies[index]);
    }
    // Until this returns, m_connectivity is null and online() answers true.
    m_connectivity = layOutDeskTabs(this, {.appBar = m_appBar,
                                           .tabs = m_tabs,
                                           .stack = m_stack,
                                           .bodies = m_bodies,
                                           .top = m_unpaid});

    // Needs the three tabs added above, because the captions are set by index.
    readTexts();
    m_listSubscription =
        m_orders->listen([this](const DealerOrderListState &state) { showList(state); });
    m_cashSubscription = m_cash->listen([this](const CashUnsettledState &) { showCash(); });
    // A name that becomes known adds a "delivered by" line to a card and so changes its height; a
    // repaint alone would not make room for it.
    m_membersSubscription = m_members.listen([this](const DealerMembersState &) {
        for (DeskTabBody *body : m_bodies)
            body->remeasureCards();
    });
    m_actionSubscription =
        m_actions.listen([this](const OrderActionState &state) { onAction(state); });
    // Every order change, made here or anywhere, reloads the desk once.
    m_changeSubscription = OrderChangeSignal::tick().listen([this](const int &) { reload(); });

    // The loads start only after the subscriptions above exist, so no state they produce is
    // missed.
    m_orders->load();
    m_cash->load(m_dealerId);
    if (m_fleet)
        m_fleet->refresh();
    launch(m_members.loadMembers(m_dealerId));
    // Shows the state the list has now, without waiting for the listener's next call.
    showList(m_orders->state());
}

// Defined here because the header only forward-declares what the unique_ptr fields point to. The
// subscriptions are declared last and so end first, while the cubits they listen to still exist.
BusinessOrdersPage::~BusinessOrdersPage() = default;

bool BusinessOrdersPage::online() const
{
    return !m_connectivity || m_connectivity->isOnline();
}

// Starts the three reads and waits for none of them; each answer arrives through its own listener.
// The staff members are not read again here.
void BusinessOrdersPage::reload()
{
    m_orders->load();
    if (m_fleet)
        m_fleet->refresh();
    m_cash->refresh(m_dealerId);
}

// Like reload, but gives the caller the list's task, so whoever asked for the refresh can wait for
// the orders. The fleet and the cash are started on the side and do not hold that task up.
QCoro::Task<void> BusinessOrdersPage::refresh()
{
    if (m_fleet)
        m_fleet->refresh();
    m_cash->refresh(m_dealerId);
    return m_orders->reload();
}

// Run once by the constructor and again on each language change, so a text that is set only here
// follows the language. The map button exists only with a fleet.
void BusinessOrdersPage::readTexts()
{
    m_appBar->setTitle(l10n::tabDispatch(this));
    if (m_mapButton) {
        m_mapButton->setToolTip(l10n::trackFleetOpen(this));
        m_mapButton->setAccessibleName(l10n::trackFleetOpen(this));
    }
    showDealerTabLabels(m_tabs, m_orders->state());
}

void BusinessOrdersPage::showList(const DealerOrderListState &state)
{
    showDeskTabs(m_tabs, m_bodies, state);
}

void BusinessOrdersPage::showCash()
{
    // In any state but loaded the bar gets an empty list, so an amount from an earlier answer does
    // not stay up. m_settlements sees all the loaded items, whereas the bar gets just the
    // outstanding ones.
    const auto *loaded = std::get_if<CashUnsettledLoaded>(&m_cash->state());
    if (loaded)
        m_settlements.seen(loaded->items);
    m_unpaid->show(loaded ? loaded->outstanding() : std::vector<AgentCashPositionModel>{});
}

void BusinessOrdersPage::fleetChanged()
{
    // The map button is created only together with the fleet, so a non-null button also means a
    // non-null m_fleet.
    if (m_mapButton)
        m_mapButton->setVisible(m_fleet->hasDeliveries());
    // Only the shown tab paints; the others take the badges when they are shown.
    for (DeskTabBody *body : m_bodies)
        body->refreshCards();
}

std::optional<QString> BusinessOrdersPage::staffNameFor(const QString &userId) const
{
    // Gives no name both while the members are not loaded and when the id is not among them; the
    // card then leaves its staff line out.
    const auto *loaded = std::get_if<DealerMembersLoaded>(&m_members.state());
    if (!loaded)
        return std::nullopt;
    if (const DealerMemberModel *member = loaded->find(userId))
        return member->name;
    return std::nullopt;
}

void BusinessOrdersPage::onAction(const OrderActionState &state)
{
    // The list reloads on the order-change signal; the snack belongs to the page that acted.
    if (state.is<OrderActionSettled>()) {
        // Stands before the origin check: a hand-over recorded from another page also has to close
        // its key here and renew the cash shown.
        m_settlements.recorded(state.as<OrderActionSettled>()->idempotencyKey);
        reload();
    }
    // m_actions is shared, so results of actions begun elsewhere arrive too. From here on just
    // this page's own are answered with a snack.
    if (state.origin != m_origin)
        return;
    if (state.is<OrderActionSuccess>() || state.is<OrderActionSettled>()) {
        showSnack(this, l10n::actionCompleted(this), SnackType::success);
    } else if (const auto *error = state.as<OrderActionError>()) {
        launch(VornaHaptics::refuseSequence());
        showSnack(this, messageCode(error->errorCode, this), SnackType::error);
        // The order moved on (perhaps by this desk's own earlier press, its answer lost): the
        // desk shows where it stands now rather than offering the same step again.
        if (error->errorCode == u"orderInvalidTransition")
            reload();
    }
}

void BusinessOrdersPage::onCard(const OrderV2Model &order, const DeskCardHit &hit)
{
    // A hit that carries neither an action nor a correction is one on the card itself and opens
    // the detail sheet.
    if (hit.action)
        runAction(order, *hit.action);
    else if (hit.correct)
        launch(correctOrder(order));
    else
        openDetail(order);
}

// Not a coroutine: it builds the transition from its arguments before it returns, which is why
// perform can pass its local string.
QCoro::Task<void> BusinessOrdersPage::transition(const OrderV2Model &order, const QString &to)
{
    return m_actions.transition(order.id, {.to = to}, m_origin);
}

void BusinessOrdersPage::runAction(const OrderV2Model &order, DealerOrderAction action)
{
    // The lambda refers to this call's own parameters and is valid only as long as the call lasts.
    // The flows that wait for a sheet therefore take their order by value.
    m_inFlight.run(this, order.id, [&] { return perform(order, action); });
}

// Maps an action to its flow. Those with a sheet or a call of their own return at once; the rest
// only set the target status and share the transition at the end. A new action needs its own case,
// since without one it would reach that transition with an empty status.
QCoro::Task<void> BusinessOrdersPage::perform(const OrderV2Model &order, DealerOrderAction action)
{
    QString to;
    switch (action) {
    case DealerOrderAction::accept:
        return accept(order);
    case DealerOrderAction::cancel:
        return cancel(order);
    case DealerOrderAction::dispatch:
    // Sending out again asks for the staff member and writes the same status as the first time.
    case DealerOrderAction::redispatch:
        return dispatch(order);
    case DealerOrderAction::completeDelivery:
        return completeDelivery(order);
    case DealerOrderAction::markPaid:
        return m_actions.markPaid(order.id, m_origin);
    case DealerOrderAction::askForDocuments:
        to = QStringLiteral("pending_docs");
        break;
    case DealerOrderAction::prepare:
        to = QStringLiteral("preparing");
        break;
    case DealerOrderAction::markArrived:
        to = QStringLiteral("arrived");
        break;
    case DealerOrderAction::reportFailedDelivery:
        to = QStringLiteral("failed_delivery");
        break;
    }
    return transition(order, to);
}

// Takes the order by value, because its id is needed after the wait for the sheet, when the
// caller's reference may be gone.
QCoro::Task<void> BusinessOrdersPage::accept(OrderV2Model order)
{
    const Owner owner(this);
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent, .showDragHandle = true};
    auto sheet = showVornaSheet<QDateTime>(
        this, [](VornaSheet &s) { return new EtaPickerBottomSheet(&s); }, options);
    const std::optional<QDateTime> eta = co_await owner.call(std::move(sheet));
    // A sheet closed without a time writes nothing, and the order keeps its status.
    if (!eta)
        co_return;
    OrderV2Repository::Transition accepted{.to = QStringLiteral("accepted"), .etaAt = *eta};
    auto action = m_actions.transition(order.id, std::move(accepted), m_origin);
    co_await owner.call(std::move(action));
}

QCoro::Task<void> BusinessOrdersPage::cancel(OrderV2Model order)
{
    const Owner owner(this);
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
    auto sheet = showVornaSheet<CancelReasonResult>(
        this, [](VornaSheet &s) { return new CancelReasonBottomSheet(false, &s); }, options);
    const std::optional<CancelReasonResult> answer = co_await owner.call(std::move(sheet));
    // Without an answer there is no reason to send, so the order is not cancelled.
    if (!answer)
        co_return;
    OrderV2Repository::Transition cancelled{
        .to = QStringLiteral("cancelled"), .reasonCode = answer->reasonCode, .note = answer->note};
    auto action = m_actions.transition(order.id, std::move(cancelled), m_origin);
    co_await owner.call(std::move(action));
}

QCoro::Task<void> BusinessOrdersPage::dispatch(OrderV2Model order)
{
    const Owner owner(this);
    // The members are loaded again before the sheet opens, so the choice does not rest on the list
    // read when the page was built.
    auto loading = m_members.loadMembers(m_dealerId);
    co_await owner.call(std::move(loading));
    std::vector<DealerMemberModel> staff;
    // If the members are not loaded even now, the list stays empty and the sheet opens with nobody
    // in it. Invited members are left out: of three members with one still invited, two are
    // offered.
    if (const auto *loaded = std::get_if<DealerMembersLoaded>(&m_members.state())) {
        for (const DealerMemberModel &member : loaded->members) {
            if (!member.isInvited())
                staff.push_back(member);
        }
    }
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
    auto sheet = showVornaSheet<StaffPick>(
        this,
        [staff = std::move(staff)](VornaSheet &s) { return new StaffPickerBottomSheet(staff, &s); },
        options);
    const std::optional<StaffPick> pick = co_await owner.call(std::move(sheet));
    if (!pick)
        co_return;
    // "Their usual" leaves the vehicle out.
    OrderV2Repository::Transition dispatched{
        .to = QStringLiteral("out_for_delivery"),
        .assignedToUserId = pick->userId,
        .vehicle =
            pick->vehicle ? std::optional(deliveryVehicleWire(*pick->vehicle)) : std::nullopt};
    auto action = m_actions.transition(order.id, std::move(dispatched), m_origin);
    co_await owner.call(std::move(action));
}

// This flow reports success through the callback and not through onAction, so the reload and the
// snack are done here.
QCoro::Task<void> BusinessOrdersPage::completeDelivery(OrderV2Model order)
{
    const Owner owner(this);
    auto flow = completeDeliveryFlow(this, std::move(order), [this] {
        reload();
        showSnack(this, l10n::actionCompleted(this), SnackType::success);
    });
    co_await owner.call(std::move(flow));
}

// closeSheetAfter is true when the correction starts from the detail sheet and false when it
// starts from a card.
QCoro::Task<void> BusinessOrdersPage::correctOrder(OrderV2Model order, bool closeSheetAfter)
{
    return correctOrderFlow(this, std::move(order), closeSheetAfter, [this] { reload(); });
}

void BusinessOrdersPage::openDetail(const OrderV2Model &order)
{
    // The connection and the staff name are taken once, at opening, and handed to the sheet as
    // plain values.
    const bool onlineNow = online();
    std::optional<QString> staffName;
    if (order.assignedToUserId && !order.assignedToUserId->isEmpty())
        staffName = staffNameFor(*order.assignedToUserId);
    // The callbacks hold copies of the order, because the sheet stays open after this call and the
    // caller's reference have ended.
    DeskOrderDetailSheet::Args args{
        .order = order,
        .staffName = staffName,
        .online = onlineNow,
        .onAction = [this, order](DealerOrderAction action) { runAction(order, action); },
        .onCorrect = [this, order] { launch(correctOrder(order, true)); },
    };
    VornaSheetOptions options{.isScrollControlled = true,
                              .shape = VornaSheetShape{.topRadius = 20},
                              .showDragHandle = true};
    VornaSheet::open(
        this, [args](VornaSheet &s) { return new DeskOrderDetailSheet(args, &s); }, options);
}

// The sheet shows member.unsettled and the same copy is sent, so a cash refresh while the sheet is
// open cannot change the amount that was confirmed.
QCoro::Task<void> BusinessOrdersPage::settle(AgentCashPositionModel member)
{
    const Owner owner(this);
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
    auto sheet = showVornaSheet<bool>(
        this,
        [member](VornaSheet &s) {
            return new SettleBottomSheet(member.displayName(), member.trips, member.unsettled, &s);
        },
        options);
    const std::optional<bool> confirmed = co_await owner.call(std::move(sheet));
    // Covers both a sheet closed without an answer and an explicit no. The key is asked for only
    // after a yes.
    if (confirmed != true)
        co_return;
    // One key per hand-over; a retry of this one (it failed, or its answer is out) keeps it.
    const QString key = m_settlements.keyFor(member, Clock::current().now());
    auto action =
        m_actions.settleCash(member.agentUserId, member.unsettled, m_dealerId, key, m_origin);
    co_await owner.call(std::move(action));
}

void BusinessOrdersPage::changeEvent(QEvent *event)
{
    // The counts in the captions and the texts on the cards depend on the language as well, so the
    // bodies are refreshed along with the title.
    if (event->type() == QEvent::LanguageChange) {
        readTexts();
        for (DeskTabBody *body : m_bodies)
            body->refreshCards();
    }
    QWidget::changeEvent(event);
}

}  // namespace vorna
