/*
 * Shows delivery staff the orders assigned to them and what they owe. The page owns its list,
 * filtered by dealer and user, and its cash position, while the order actions are shared with
 * other pages. Card hits go through onCard to runAction, which lets three actions through and
 * hands the flow to m_inFlight. Status changes and issue reports come back through onAction,
 * whereas completed deliveries and corrections come back through callbacks. Both ways reload the
 * list.
 */
#include "my_deliveries_page.h"

#include "features/desk/presentation/cubit/dealer_order_list_cubit.h"
#include "features/desk/presentation/cubit/my_cash_position_cubit.h"
#include "features/desk/presentation/views/dealer_tab_label.h"
#include "features/desk/presentation/views/desk_order_detail_sheet.h"
#include "features/desk/presentation/views/desk_order_flows.h"
#include "features/desk/presentation/views/desk_tab_body.h"
#include "features/desk/presentation/views/desk_tabs_layout.h"
#include "features/desk/presentation/widgets/report_issue_bottom_sheet.h"
#include "features/order/api/order_action_cubit.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/format/format_to_locale.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/user_type/active_role.h"
#include "core/utils/vorna_haptics.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace vorna {

// m_dealerId and m_myUserId have to be declared before m_orders in the header, as the list is
// built from both.
MyDeliveriesPage::MyDeliveriesPage(QWidget *parent)
    : QWidget(parent)
    , m_actions(read<OrderActionCubit>(parent))
    , m_dealerId(read<ActiveRole>(parent).isLinkedTo())
    , m_myUserId(read<ActiveRole>(parent).userId())
    , m_origin(OrderActionCubit::newOrigin())
    , m_orders(std::make_unique<DealerOrderListCubit>(m_dealerId, m_myUserId))
    , m_cash(std::make_unique<MyCashPositionCubit>())
    , m_appBar(new VornaAppBar(QString()))
    , m_tabs(new QTabBar)
    , m_stack(new QStackedLayout)
    , m_owed(new KitText({.style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}))
{
    // One tab, one body and one stack page per group, all at the same index. The captions are
    // written by fixed index, so the order of the groups has to match them.
    for (std::size_t index = 0; index < kDeskTabGroups.size(); ++index) {
        const OrderTabGroup group = kDeskTabGroups[index];
        m_tabs->addTab(QString());
        m_bodies[index] = new DeskTabBody(
            {
                .cards = {.forDeliveryStaff = true, .online = [this] { return online(); }},
                .onRetry = [this] { reload(); },
                .onRefresh = [this] { return m_orders->reload(); },
                .onLoadMore = [this, group] { m_orders->loadMore(group); },
                .onCard = [this](const OrderV2Model &order,
                                 const DeskCardHit &hit) { onCard(order, hit); },
            },
            this);
        m_stack->addWidget(m_bodies[index]);
    }
    // The text sits in a card and the card in this box. showOwed hides the box by going two
    // parents up from m_owed, so another layer between them would make it hide the wrong widget.
    auto *owedBox = new QWidget;
    auto *owedLayout = new QVBoxLayout(owedBox);
    owedLayout->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s16, Spacing::s8);
    auto *owedCard = new VornaCard(VornaCard::Direction::column, Spacing::s12);
    owedCard->addWidget(m_owed);
    owedLayout->addWidget(owedCard);
    m_owed->setObjectName(QStringLiteral("owed-bar"));

    m_connectivity = layOutDeskTabs(
        this,
        {.appBar = m_appBar, .tabs = m_tabs, .stack = m_stack, .bodies = m_bodies, .top = owedBox});

    // Calls showOwed, which walks up from m_owed, so the box around it has to be complete by now;
    // the tabs have to exist for their captions.
    readTexts();
    m_listSubscription =
        m_orders->listen([this](const DealerOrderListState &state) { showList(state); });
    m_cashSubscription = m_cash->listen([this](const std::optional<MyCashPositionModel> &) { showOwed(); });
    m_actionSubscription =
        m_actions.listen([this](const OrderActionState &state) { onAction(state); });
    m_orders->load();
    // The owed amount is read once, when the page opens.
    m_cash->load();
    // Shows the present state of both at once, without waiting for a listener. The owed bar starts
    // hidden this way.
    showList(m_orders->state());
    showOwed();
}

// Defined here because the header only forward-declares the two cubits held by unique_ptr. The
// subscriptions are declared after the cubits and so end before them.
MyDeliveriesPage::~MyDeliveriesPage() = default;

bool MyDeliveriesPage::online() const
{
    // True as long as the layout has not yet supplied the connectivity widget.
    return !m_connectivity || m_connectivity->isOnline();
}

void MyDeliveriesPage::reload()
{
    m_orders->load();
}

// Run at construction and on each language change. The owed line is built from a translated label
// and an amount, so it is rebuilt here too.
void MyDeliveriesPage::readTexts()
{
    m_appBar->setTitle(l10n::myDeliveries(this));
    showDealerTabLabels(m_tabs, m_orders->state());
    showOwed();
}

void MyDeliveriesPage::showList(const DealerOrderListState &state)
{
    showDeskTabs(m_tabs, m_bodies, state);
}

void MyDeliveriesPage::showOwed()
{
    // Unknown until the platform answers: nothing is shown.
    const qint64 owed = m_cash->state() ? m_cash->state()->unsettled : 0;
    // An unknown position counts as 0, so 0 and negative amounts hide the bar and 1 is the least
    // that shows it.
    m_owed->parentWidget()->parentWidget()->setVisible(owed >= 1);
    m_owed->setText(l10n::oweToBusiness(this) + QStringLiteral(": ") + npr(this, double(owed)));
}

// The reload comes before the origin check and the snack after it: another page's success renews
// this list silently, and another page's error does nothing here.
void MyDeliveriesPage::onAction(const OrderActionState &state)
{
    // Any order changed through the shared holder may be one of this list's.
    if (state.is<OrderActionSuccess>())
        reload();
    if (state.origin != m_origin)
        return;
    if (state.is<OrderActionSuccess>()) {
        showSnack(this, l10n::actionCompleted(this), SnackType::success);
    } else if (const auto *error = state.as<OrderActionError>()) {
        launch(VornaHaptics::refuseSequence());
        showSnack(this, messageCode(error->errorCode, this), SnackType::error);
    }
}

void MyDeliveriesPage::onCard(const OrderV2Model &order, const DeskCardHit &hit)
{
    // An action wins over a correction, and a hit with neither opens the detail sheet.
    if (hit.action)
        runAction(order, *hit.action);
    else if (hit.correct)
        launch(correctOrder(order));
    else
        openDetail(order);
}

void MyDeliveriesPage::runAction(const OrderV2Model &order, DealerOrderAction action)
{
    // The staff's rows offer nothing else.
    if (action != DealerOrderAction::markArrived &&
        action != DealerOrderAction::reportFailedDelivery &&
        action != DealerOrderAction::completeDelivery)
        return;
    // The lambda borrows this call's parameters, so it must not be kept beyond the call.
    m_inFlight.run(this, order.id, [&] { return perform(order, action); });
}

// Relies on the filter in runAction: whatever is neither a completion nor an arrival is written as
// a failed delivery. An action newly let through there needs its own branch here first.
QCoro::Task<void> MyDeliveriesPage::perform(const OrderV2Model &order, DealerOrderAction action)
{
    if (action == DealerOrderAction::completeDelivery) {
        // The completion flow does not report through onAction, so its success is shown and the
        // list reloaded from this callback.
        return completeDeliveryFlow(this, order, [this] {
            reload();
            showSnack(this, l10n::actionCompleted(this), SnackType::success);
        });
    }
    const QString to = action == DealerOrderAction::markArrived ? QStringLiteral("arrived")
                                                                : QStringLiteral("failed_delivery");
    return m_actions.transition(order.id, {.to = to}, m_origin);
}

// The card passes false for closeSheetAfter and the detail sheet passes true; either way a
// finished correction reloads the list.
QCoro::Task<void> MyDeliveriesPage::correctOrder(OrderV2Model order, bool closeSheetAfter)
{
    return correctOrderFlow(this, std::move(order), closeSheetAfter, [this] { reload(); });
}

// Offered from the detail sheet only. The order is taken by value because its id is used after the
// wait, and a sheet closed without an answer sends nothing. The outcome is shown by onAction,
// since the report carries m_origin.
QCoro::Task<void> MyDeliveriesPage::reportIssue(OrderV2Model order)
{
    const Owner owner(this);
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
    auto sheet = showVornaSheet<ReportIssueAnswer>(
        this, [](VornaSheet &s) { return new ReportIssueBottomSheet(&s); }, options);
    const std::optional<ReportIssueAnswer> answer = co_await owner.call(std::move(sheet));
    if (!answer)
        co_return;
    auto action =
        m_actions.reportIssue(order.id, answer->amount, answer->note, answer->type, m_origin);
    co_await owner.call(std::move(action));
}

void MyDeliveriesPage::openDetail(const OrderV2Model &order)
{
    // The sheet gets a copy of the order and the connection as it was at opening. An action chosen
    // there takes the same path through runAction as one from a card.
    DeskOrderDetailSheet::Args args{
        .order = order,
        .forDeliveryStaff = true,
        .online = online(),
        .onAction = [this, order](DealerOrderAction action) { runAction(order, action); },
        .onCorrect = [this, order] { launch(correctOrder(order, true)); },
        .onReportIssue = [this, order] { launch(reportIssue(order)); },
    };
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent,
                              .isScrollControlled = true,
                              .showDragHandle = true};
    VornaSheet::open(
        this, [args](VornaSheet &s) { return new DeskOrderDetailSheet(args, &s); }, options);
}

void MyDeliveriesPage::changeEvent(QEvent *event)
{
    // The captions hold counts in the language's digits and the cards hold translated labels, so
    // both are renewed.
    if (event->type() == QEvent::LanguageChange) {
        readTexts();
        for (DeskTabBody *body : m_bodies)
            body->refreshCards();
    }
    QWidget::changeEvent(event);
}

}  // namespace vorna
