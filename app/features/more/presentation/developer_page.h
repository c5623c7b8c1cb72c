#pragma once

#include <QCoro/QCoroTask>

#include <QWidget>

namespace vorna {

class CusAdaptiveSwitch;
class KitText;
class VornaGroupedTile;

// Test signals through the app's diagnostic channels (crash reporting, analytics, a local
// notification, a push from the server) and, outside the development flavour, the opt-in
// to the network inspector from the next start.
class DeveloperPage final : public QWidget
{
    Q_OBJECT

public:
    explicit DeveloperPage(QWidget *parent);

    // A diagnostics row by its action: "crash", "analytics", "local", "push", "inspector".
    VornaGroupedTile *row(const QString &action) const;
    // Null in the development flavour.
    CusAdaptiveSwitch *inspectorSwitch() const { return m_inspector; }
    KitText *status() const { return m_status; }
    bool sending() const { return m_sending; }

private:
    QCoro::Task<void> confirmCrash();
    QCoro::Task<void> sendAnalytics();
    QCoro::Task<void> sendLocalNotification();
    QCoro::Task<void> sendTestPush();
    void setStatus(const QString &text);

    CusAdaptiveSwitch *m_inspector = nullptr;
    KitText *m_status = nullptr;
    bool m_sending = false;
};

}  // namespace vorna
