#pragma once

#include "desk_order_card_delegate.h"
#include "orders_in_flight.h"
#include "settlement_attempts.h"

#include "features/order/api/order_action_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <array>
#include <memory>

class QStackedLayout;
class QTabBar;

namespace vorna {

class ActiveRole;
class CashUnsettledCubit;
class ConnectivityWrapper;
class DealerMembersCubit;
class DealerOrderListCubit;
class DeskFleet;
class DeskTabBody;
class OrderActionCubit;
class UnpaidByStaffBar;
class VornaAppBar;
class VornaIconButton;
class WindowLifecycle;
struct AgentCashPositionModel;
struct DealerOrderListState;
struct OrderV2Model;

// The dealer's order desk ("Dispatch"): the orders in three tabs with their counts, each
// card with its actions, the detail sheet, corrections, the staff who hold cash with their
// hand-over, and the fleet's badges and map when a fleet source is provided. Every order
// change reloads it once; so does a recorded hand-over.
class BusinessOrdersPage final : public QWidget
{
    Q_OBJECT

public:
    explicit BusinessOrdersPage(QWidget *parent);
    ~BusinessOrdersPage() override;

    const QString &dealerId() const { return m_dealerId; }
    DealerOrderListCubit &orders() const { return *m_orders; }
    CashUnsettledCubit &cash() const { return *m_cash; }
    DeskFleet *fleet() const { return m_fleet.get(); }
    QTabBar *tabBar() const { return m_tabs; }
    DeskTabBody *tabBody(int index) const { return m_bodies[std::size_t(index)]; }
    UnpaidByStaffBar *unpaidBar() const { return m_unpaid; }
    VornaIconButton *mapButton() const { return m_mapButton; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }

    // What the cards and the detail sheet run.
    void runAction(const OrderV2Model &order, DealerOrderAction action);
    void openDetail(const OrderV2Model &order);
    QCoro::Task<void> correctOrder(OrderV2Model order, bool closeSheetAfter = false);
    QCoro::Task<void> settle(AgentCashPositionModel member);

protected:
    void changeEvent(QEvent *event) override;

private:
    void reload();
    QCoro::Task<void> refresh();
    void readTexts();
    void showList(const DealerOrderListState &state);
    void showCash();
    void fleetChanged();
    void onAction(const OrderActionState &state);
    void onCard(const OrderV2Model &order, const DeskCardHit &hit);
    std::optional<QString> staffNameFor(const QString &userId) const;
    bool online() const;

    QCoro::Task<void> accept(OrderV2Model order);
    QCoro::Task<void> cancel(OrderV2Model order);
    QCoro::Task<void> dispatch(OrderV2Model order);
    QCoro::Task<void> completeDelivery(OrderV2Model order);
    QCoro::Task<void> transition(const OrderV2Model &order, const QString &to);
    // The flow of action on order, from its sheet (if any) to the end of its write.
    QCoro::Task<void> perform(const OrderV2Model &order, DealerOrderAction action);

    OrderActionCubit &m_actions;
    DealerMembersCubit &m_members;
    QString m_dealerId;
    OrderActionOrigin m_origin;
    std::unique_ptr<DealerOrderListCubit> m_orders;
    std::unique_ptr<CashUnsettledCubit> m_cash;
    std::unique_ptr<DeskFleet> m_fleet;
    SettlementAttempts m_settlements;
    OrdersInFlight m_inFlight;
    VornaAppBar *m_appBar;
    VornaIconButton *m_mapButton = nullptr;
    QTabBar *m_tabs;
    std::array<DeskTabBody *, 3> m_bodies{};
    QStackedLayout *m_stack;
    UnpaidByStaffBar *m_unpaid;
    ConnectivityWrapper *m_connectivity = nullptr;
    WindowLifecycle *m_lifecycle;
    Subscription m_listSubscription;
    Subscription m_cashSubscription;
    Subscription m_membersSubscription;
    Subscription m_actionSubscription;
    Subscription m_changeSubscription;
};

}  // namespace vorna
