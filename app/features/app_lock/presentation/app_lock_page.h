#pragma once

#include "core/frame/save_status_bar.h"

#include <QCoro/QCoroTask>

#include <QWidget>

namespace vorna {

class AppLockService;
class IgnitingFlame;
class LockSwitchRow;

// Turns the application's PIN lock on (asking for a new PIN) and off, and biometric unlock
// where the device offers it. A change that cannot be stored leaves the lock as it was and
// says so, with Retry.
class AppLockPage final : public QWidget
{
    Q_OBJECT

public:
    explicit AppLockPage(AppLockService &service, QWidget *parent = nullptr);

    bool loading() const { return m_loading; }
    bool enabled() const { return m_enabled; }
    bool biometricEnabled() const { return m_biometricEnabled; }
    SaveStatus saveStatus() const { return m_saveStatus; }
    LockSwitchRow *lockRow() const { return m_lockRow; }
    LockSwitchRow *biometricRow() const { return m_biometricRow; }
    SaveStatusBar *statusBar() const { return m_statusBar; }

private:
    void refresh();
    QCoro::Task<void> load();
    QCoro::Task<void> toggle(bool on);
    QCoro::Task<void> toggleBiometric(bool on);

    AppLockService &m_service;
    IgnitingFlame *m_loader = nullptr;
    QWidget *m_content = nullptr;
    LockSwitchRow *m_lockRow = nullptr;
    SaveStatusBar *m_statusBar = nullptr;
    LockSwitchRow *m_biometricRow = nullptr;
    bool m_loading = true;
    bool m_enabled = false;
    bool m_biometricAvailable = false;
    bool m_biometricEnabled = false;
    bool m_busy = false;
    // What the failed change asked for, which Retry asks for again.
    bool m_retryOn = true;
    SaveStatus m_saveStatus = SaveStatus::idle;
};

}  // namespace vorna
