#pragma once

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class AdminJobsCubit;
class ConnectivityWrapper;
class ReadStateView;

// The scheduled tasks as a dead man's switch: one card per job with its last run, the error
// of a failed run and the server's verdict, Stale or Healthy; pull to refresh, and a load
// again when the connection returns.
class AdminJobsPage final : public QWidget
{
    Q_OBJECT

public:
    AdminJobsPage(std::unique_ptr<AdminJobsCubit> cubit, QWidget *parent);
    ~AdminJobsPage() override;

    AdminJobsCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    QVBoxLayout *cards() const { return m_cards; }

private:
    void showJobs();
    QCoro::Task<void> refresh();

    std::unique_ptr<AdminJobsCubit> m_cubit;
    QWidget *m_list;
    QVBoxLayout *m_cards;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    Subscription m_subscription;
};

}  // namespace vorna
