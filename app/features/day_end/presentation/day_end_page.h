#pragma once

#include "day_end_state.h"

#include "features/cash/api/cash_repository.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QSet>
#include <QWidget>

#include <memory>

namespace vorna {

class ConnectivityWrapper;
class CusButton;
class DayEndAgentRow;
class DayEndCubit;
class ReadStateView;
class VornaAppBar;

// The dealer's review and close of the business day: cylinders, money, each agent's cash
// with its settlement, and the close once no cash is left with agents. Offline it shows the
// last totals and lets nothing be settled or closed; back online it reads them again.
class DayEndPage final : public QWidget
{
    Q_OBJECT

public:
    // The page owns cubit, made for the provided StaffIdentity's dealer.
    DayEndPage(std::unique_ptr<DayEndCubit> cubit, QWidget *parent);
    ~DayEndPage() override;

    DayEndCubit &cubit() const { return *m_cubit; }
    VornaAppBar *appBar() const { return m_appBar; }
    // The business date in Bikram Sambat under the title; empty until loaded.
    const QString &businessDate() const { return m_businessDate; }
    ReadStateView *stateView() const { return m_state; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    QWidget *list() const { return m_list; }
    // Null while the document is empty, or the day closed.
    CusButton *closeButton() const { return m_close; }
    QList<DayEndAgentRow *> agentRows() const;
    bool isOnline() const { return m_online; }
    bool isBusy() const { return m_busy; }

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void show(const DayEndState &state);
    void fill(const DayEndPositionModel &position);
    void onlineChanged(bool online);
    QCoro::Task<void> refresh();
    QCoro::Task<void> closeTheDay();
    QCoro::Task<void> recordAgentSettlement(DayEndAgentRowModel row);

    std::unique_ptr<DayEndCubit> m_cubit;
    CashRepository m_cashRepository;
    VornaAppBar *m_appBar;
    QString m_businessDate;
    QWidget *m_list;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    CusButton *m_close = nullptr;
    bool m_online = true;
    bool m_busy = false;
    // Agents whose hand-over is being posted.
    QSet<QString> m_posting;
    Subscription m_subscription;
};

}  // namespace vorna
