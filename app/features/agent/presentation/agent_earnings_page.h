#pragma once

#include "agent_earnings_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

namespace vorna {

class AgentEarningsCubit;
class ConnectivityWrapper;
class CusButton;
class EmptyData;
class KitText;
class ReadStateView;
class VornaAppBar;

// What the agent delivered: today's total, the settle explanation and one card per recent
// delivered order. Reads the dealer and the user from the provided StaffIdentity once, and
// loads after its first frame, again on retry and on a pull down.
class AgentEarningsPage final : public QWidget
{
    Q_OBJECT

public:
    AgentEarningsPage(std::unique_ptr<AgentEarningsCubit> cubit, QWidget *parent);
    ~AgentEarningsPage() override;

    AgentEarningsCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    // Null until loaded with orders.
    KitText *todayTotalText() const { return m_todayTotal; }
    CusButton *settleButton() const { return m_settle; }
    EmptyData *emptyView() const { return m_empty; }
    QWidget *list() const { return m_list; }

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void load();
    QCoro::Task<void> refresh();
    void show(const AgentEarningsState &state);
    void showModel(const AgentEarningsModel &model);
    QCoro::Task<void> openSettleSheet(qint64 unsettled);

    std::unique_ptr<AgentEarningsCubit> m_cubit;
    QString m_dealerId;
    QString m_userId;
    VornaAppBar *m_appBar;
    QWidget *m_list;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    KitText *m_todayTotal = nullptr;
    CusButton *m_settle = nullptr;
    EmptyData *m_empty = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
