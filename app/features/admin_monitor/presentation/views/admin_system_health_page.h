#pragma once

#include "features/admin_monitor/presentation/cubit/system_health_cubit.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class ConnectivityWrapper;
class HealthCard;
class KitText;
class ReadStateView;

// "System health": the problems counted in a banner, when the server checked, six cards
// (server, SMS, e-mail, price sync, scheduled tasks, server-down alerts; the price sync and
// the tasks open their pages) and how administrators are alerted. A refresh keeps the
// snapshot shown until the new one arrives.
class AdminSystemHealthPage final : public QWidget
{
    Q_OBJECT

public:
    AdminSystemHealthPage(std::unique_ptr<SystemHealthCubit> cubit, QWidget *parent);
    ~AdminSystemHealthPage() override;

    SystemHealthCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    // The banner's text, null unless loaded.
    KitText *bannerText() const { return m_banner; }
    // The six cards, in order; empty unless loaded.
    const std::vector<HealthCard *> &cards() const { return m_cards; }

    // The uptime as "1d 1h", "1h 1m" or "0m".
    static QString uptimeText(qint64 seconds);

private:
    void show(const SystemHealthState &state);
    void showHealth(const SystemHealth &health);
    QCoro::Task<void> refresh();

    std::unique_ptr<SystemHealthCubit> m_cubit;
    QWidget *m_list;
    QVBoxLayout *m_column;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    KitText *m_banner = nullptr;
    std::vector<HealthCard *> m_cards;
    Subscription m_subscription;
};

}  // namespace vorna
