#pragma once

#include "features/desk/domain/dealer_order_actions.h"
#include "features/desk/presentation/views/orders_in_flight.h"
#include "features/order/api/order_action_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <array>
#include <memory>

class QStackedLayout;
class QTabBar;

namespace vorna {

class ConnectivityWrapper;
class DealerOrderListCubit;
class DeskTabBody;
class KitText;
class MyCashPositionCubit;
class OrderActionCubit;
class VornaAppBar;
struct DealerOrderListState;
struct DeskCardHit;
struct OrderV2Model;

// "My Deliveries": the orders of the user's dealer assigned to the user, in three tabs, with
// arrival, completion by the customer's code, failed delivery, quantity corrections and
// shortage reports; a bar says what cash the user still owes the business.
class MyDeliveriesPage final : public QWidget
{
    Q_OBJECT

public:
    explicit MyDeliveriesPage(QWidget *parent);
    ~MyDeliveriesPage() override;

    DealerOrderListCubit &orders() const { return *m_orders; }
    MyCashPositionCubit &cash() const { return *m_cash; }
    QTabBar *tabBar() const { return m_tabs; }
    DeskTabBody *tabBody(int index) const { return m_bodies[std::size_t(index)]; }
    // Hidden while nothing is owed.
    KitText *owedBar() const { return m_owed; }

    void runAction(const OrderV2Model &order, DealerOrderAction action);
    void openDetail(const OrderV2Model &order);
    QCoro::Task<void> correctOrder(OrderV2Model order, bool closeSheetAfter = false);
    QCoro::Task<void> reportIssue(OrderV2Model order);

protected:
    void changeEvent(QEvent *event) override;

private:
    void reload();
    void readTexts();
    void showList(const DealerOrderListState &state);
    void showOwed();
    void onAction(const OrderActionState &state);
    void onCard(const OrderV2Model &order, const DeskCardHit &hit);
    bool online() const;
    // The flow of action on order, from its sheet (if any) to the end of its write.
    QCoro::Task<void> perform(const OrderV2Model &order, DealerOrderAction action);

    OrderActionCubit &m_actions;
    QString m_dealerId;
    QString m_myUserId;
    OrderActionOrigin m_origin;
    OrdersInFlight m_inFlight;
    std::unique_ptr<DealerOrderListCubit> m_orders;
    std::unique_ptr<MyCashPositionCubit> m_cash;
    VornaAppBar *m_appBar;
    QTabBar *m_tabs;
    std::array<DeskTabBody *, 3> m_bodies{};
    QStackedLayout *m_stack;
    KitText *m_owed;
    ConnectivityWrapper *m_connectivity = nullptr;
    Subscription m_listSubscription;
    Subscription m_cashSubscription;
    Subscription m_actionSubscription;
};

}  // namespace vorna
