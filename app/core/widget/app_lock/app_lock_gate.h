#pragma once

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QWidget>

#include <optional>

namespace vorna {

class AppLockService;
class PinEntryScreen;
class WindowLifecycle;

// Keeps the application out of sight and reach until the app lock lets it through: a rose
// cover until the lock service first answers, then the PIN screen while the lock is on and
// the application is locked, at start and after each return from a pause (the window
// minimised or hidden; losing the focus does not lock). The cover lies over the whole
// window, above its sheets and the coach tour; while it shows, the child is hidden, so it
// takes no clicks, keys or focus, leaves the accessibility tree and its animations stop.
// A store that cannot answer opens the gate (and logs why) rather than locking for good.
//
// The root widget wraps its content in it: new AppLockGate(content, parent).
class AppLockGate final : public QWidget
{
    Q_OBJECT

public:
    AppLockGate(QWidget *child, QWidget *parent = nullptr);
    AppLockGate(QWidget *child, AppLockService &service, QWidget *parent = nullptr);
    ~AppLockGate() override;

    QWidget *child() const { return m_child; }
    // None until the service has answered.
    const std::optional<bool> &enabled() const { return m_enabled; }
    bool isLocked() const { return m_locked; }
    bool isBlocked() const { return !m_enabled || (*m_enabled && m_locked); }
    // The window-wide layer over the child: the cover or the PIN screen; null before the
    // gate is first shown.
    QWidget *cover() const { return m_cover; }
    PinEntryScreen *pinScreen() const { return m_pinScreen; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attach();
    void apply();
    void unlock();
    void onResumed();
    QCoro::Task<void> refreshEnabled();
    QCoro::Task<void> maybeTryBiometric();
    QCoro::Task<bool> biometricOffered();

    AppLockService &m_service;
    QWidget *m_child;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_cover;
    QPointer<PinEntryScreen> m_pinScreen;
    QPointer<QWidget> m_focusBeforeLock;
    WindowLifecycle *m_lifecycle = nullptr;
    std::optional<bool> m_enabled;
    bool m_locked = true;
    bool m_biometricBusy = false;
    bool m_wasPaused = false;
};

}  // namespace vorna
