#pragma once

#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <map>
#include <optional>

namespace vorna {

class CusAdaptiveSwitch;

// The platform's live-tracking switch: shown once its first reading came (a failed reading
// keeps it hidden); a change shows at once, disables it until the platform answers and goes
// back with an error when refused.
class PlatformTrackingSwitch final : public QWidget
{
    Q_OBJECT

public:
    explicit PlatformTrackingSwitch(QWidget *parent = nullptr);

    const std::optional<bool> &value() const { return m_value; }
    bool isBusy() const { return m_busy; }
    CusAdaptiveSwitch *toggle() const { return m_switch; }
    QCoro::Task<void> set(bool enabled);

private:
    QCoro::Task<void> read();
    void show();

    std::optional<bool> m_value;
    bool m_busy = false;
    CusAdaptiveSwitch *m_switch;
    WriteIntent m_intent;
};

// Every delivery on the road, of all merchants, on the fleet map with the dealer's name on
// each row, the platform switch above it and, in each row's menu, the switch of its
// merchant's tracking.
class AdminLiveDeliveriesPage final : public QWidget
{
    Q_OBJECT

public:
    explicit AdminLiveDeliveriesPage(QWidget *parent);

    QWidget *fleet() const { return m_fleet; }
    PlatformTrackingSwitch *platformSwitch() const { return m_switch; }
    QCoro::Task<void> toggleDealer(QString dealerId, bool enabled);

private:
    PlatformTrackingSwitch *m_switch;
    QWidget *m_fleet;
    std::map<QString, WriteIntent> m_dealerIntents;
};

}  // namespace vorna
