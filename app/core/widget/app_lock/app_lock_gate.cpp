/*
 * Lays a cover over the child's whole window and shows either the cover or the child, according to
 * the lock service's answer and a locked flag held in memory. The constructor starts the first
 * read, the first show builds the cover, and a resume after a pause reads again. Each of these
 * ends in apply(), which alone turns m_enabled and m_locked into visible widgets, so a change to
 * either must be followed by a call to it. The PIN screen and the biometric prompt both open the
 * gate through unlock().
 */
#include "app_lock_gate.h"

#include "pin_entry_screen.h"
#include "pin_field.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/theme/vorna_colors.h"
#include "core/utils/app_lock_service.h"
#include "core/widget/kit/window_lifecycle.h"
#include "l10n/l10n.h"

#include <QApplication>
#include <QChildEvent>
#include <QVBoxLayout>

namespace vorna {

AppLockGate::AppLockGate(QWidget *child, QWidget *parent)
    : AppLockGate(child, appLockService(), parent)
{}

AppLockGate::AppLockGate(QWidget *child, AppLockService &service, QWidget *parent)
    : QWidget(parent)
    , m_service(service)
    , m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_child);
    // Blocked until the service answers.
    m_child->hide();
    launch(refreshEnabled());
}

AppLockGate::~AppLockGate()
{
    // The cover's parent is the window, not the gate, so it would outlive the gate. If the window
    // deleted it first, the QPointer is null and this does nothing.
    delete m_cover;
}

void AppLockGate::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    attach();
}

void AppLockGate::attach()
{
    // Every show comes through here, but the cover is built once. It waits for the first show
    // because window() of a gate not yet placed in a parent is the gate itself.
    if (m_cover)
        return;
    m_window = window();
    m_cover = new QWidget(m_window);
    m_cover->setObjectName(QStringLiteral("appLockCover"));
    // The cover sees what the gate sees.
    ProviderScope::of(m_cover).continueLookupAt(this);
    m_cover->setAutoFillBackground(true);
    QPalette palette = m_cover->palette();
    palette.setColor(QPalette::Window, VornaColors::errorWash);  // the lock's light rose
    m_cover->setPalette(palette);
    (new QVBoxLayout(m_cover))->setContentsMargins(0, 0, 0, 0);
    m_cover->setGeometry(m_window->rect());
    m_window->installEventFilter(this);
    m_lifecycle = new WindowLifecycle(this);
    connect(m_lifecycle, &WindowLifecycle::paused, this, [this] { m_wasPaused = true; });
    connect(m_lifecycle, &WindowLifecycle::resumed, this, &AppLockGate::onResumed);
    // The service may have answered before the cover existed; apply() then stopped after the
    // child, so it runs again.
    apply();
}

bool AppLockGate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && m_cover) {
        if (event->type() == QEvent::Resize) {
            m_cover->setGeometry(m_window->rect());
        } else if (event->type() == QEvent::ChildAdded) {
            // A sheet, snack or tour opened while locked stays beneath the cover.
            const auto *added = static_cast<QChildEvent *>(event)->child();
            // ChildAdded arrives while the new widget is still being constructed, so the raise is
            // queued until it has taken its place in the stack.
            if (added != m_cover && added->isWidgetType())
                QMetaObject::invokeMethod(m_cover, &QWidget::raise, Qt::QueuedConnection);
        }
    }
    return false;
}

void AppLockGate::onResumed()
{
    if (!m_wasPaused)
        return;
    m_wasPaused = false;
    launch(refreshEnabled());
}

void AppLockGate::apply()
{
    // Blocked without a PIN screen is the state before the first answer: m_enabled is empty, so
    // blocked is true and pinShown false, and the bare cover shows.
    const bool blocked = isBlocked();
    const bool pinShown = m_enabled.value_or(false) && m_locked;
    // Taken before the child is hidden, since hiding it drops the focus.
    if (blocked && m_child->isVisible()) {
        QWidget *focused = QApplication::focusWidget();
        if (focused && m_child->isAncestorOf(focused))
            m_focusBeforeLock = focused;
    }
    m_child->setVisible(!blocked);
    if (!m_cover)
        return;
    if (pinShown && !m_pinScreen) {
        m_pinScreen =
            new PinEntryScreen({.service = &m_service,
                                .onUnlock = [this] { unlock(); },
                                .biometricOffered = [this] { return biometricOffered(); }},
                               m_cover);
        m_cover->layout()->addWidget(m_pinScreen);
        m_pinScreen->show();
    } else if (!pinShown && m_pinScreen) {
        m_pinScreen->hide();
        // unlock() can be running inside this screen's own onUnlock callback, so deleting it at
        // once would destroy the caller. The pointer is cleared so that the next lock builds a
        // fresh screen.
        m_pinScreen->deleteLater();
        m_pinScreen = nullptr;
    }
    m_cover->setVisible(blocked);
    if (blocked) {
        m_cover->raise();
        if (m_pinScreen)
            m_pinScreen->field()->setFocus(Qt::OtherFocusReason);
    } else if (m_focusBeforeLock) {
        m_focusBeforeLock->setFocus(Qt::OtherFocusReason);
        m_focusBeforeLock = nullptr;
    }
}

void AppLockGate::unlock()
{
    // Only the flag in memory changes; the lock stays on in the service, and the next resume after
    // a pause sets the flag again.
    m_locked = false;
    apply();
}

QCoro::Task<void> AppLockGate::refreshEnabled()
{
    const Owner owner(this);
    bool enabled = false;
    try {
        enabled = co_await owner.call(m_service.isEnabled());
    } catch (const OwnerGone &) {
        throw;
    } catch (const std::exception &error) {
        // Locking for good over a store that cannot answer would shut the user out.
        qWarning("App lock: the lock could not be read, opening: %s", error.what());
    }
    m_enabled = enabled;
    m_locked = enabled;
    apply();
    if (enabled)
        co_await maybeTryBiometric();
}

QCoro::Task<bool> AppLockGate::biometricOffered()
{
    const Owner owner(this);
    const bool chosen = co_await owner.call(m_service.isBiometricEnabled());
    if (!chosen)
        co_return false;
    // The platform's biometric check answers "not implemented" where it has none.
    const bool available = co_await owner.call(m_service.isBiometricAvailable());
    co_return available;
}

QCoro::Task<void> AppLockGate::maybeTryBiometric()
{
    if (m_biometricBusy)
        co_return;
    const Owner owner(this);
    bool offered = false;
    try {
        offered = co_await owner.call(biometricOffered());
    } catch (const OwnerGone &) {
        throw;
    } catch (const std::exception &error) {
        qWarning("App lock: biometric unlock could not be asked for: %s", error.what());
    }
    // Checked again because another call may have opened the prompt while this one was waiting for
    // the answer.
    if (!offered || m_biometricBusy)
        co_return;
    m_biometricBusy = true;
    const QString reason = l10n::biometricPromptReason(this);
    const bool unlocked = co_await owner.call(m_service.authenticateWithBiometrics(reason));
    m_biometricBusy = false;
    if (unlocked)
        unlock();
}

}  // namespace vorna
