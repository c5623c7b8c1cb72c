/*
 * Signs the user out when the session-expired counter moves. The constructor subscribes,
 * onSessionExpired filters the signals, and the static coroutine signOut does the work. It holds
 * the widget through a QPointer, because the widget may be destroyed during any co_await, and
 * tests it before each use. m_busy is raised before the launch and lowered at both ends of
 * signOut.
 */
#include "session_expired_listener.h"

#include "session_expired_notifier.h"

#include "core/auth/impersonation.h"
#include "core/auth/impersonation_identity.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"
#include "core/bloc/wait_at_most.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/vorna_navigator.h"
#include "core/notifications/push_logout.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/secure_storage.h"
#include "core/widget/coach_tour/coach_tour.h"

#include <QLoggingCategory>
#include <QVBoxLayout>

#include <chrono>
#include <exception>

namespace vorna {

namespace {

Q_LOGGING_CATEGORY(lcSessionExpired, "vorna.session.expired")

using namespace std::chrono_literals;

constexpr auto kPushLogoutLimit = 5s;

// Rethrows the stored exception to learn its type: only a std::exception has a message, so
// anything else is logged by its step alone.
void logFailure(const char *step, const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        qCWarning(lcSessionExpired, "%s failed: %s", step, error.what());
    } catch (...) {
        qCWarning(lcSessionExpired, "%s failed", step);
    }
}

}  // namespace

SessionExpiredListener::SessionExpiredListener(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    // The value found at construction counts as handled: a widget built while the counter is at 3
    // ignores 3 and acts on 4.
    m_handledValue = sessionExpiredNotifier().value();
    m_subscription =
        sessionExpiredNotifier().listen([this](int value) { onSessionExpired(value); });
}

void SessionExpiredListener::onSessionExpired(int value)
{
    if (value == m_handledValue || m_busy)
        return;
    // Both are set before the launch, so a signal raised from within signOut already finds the
    // listener busy.
    m_handledValue = value;
    m_busy = true;
    launch(signOut(QPointer<SessionExpiredListener>(this)));
}

void SessionExpiredListener::runInterfaceSteps()
{
    hideCoachTour();
    try {
        endSession(this);
    } catch (...) {
        logFailure("ending the session", std::current_exception());
    }
    // A try of its own, so the page is still shown when endSession has thrown.
    try {
        if (auto *navigator = appNavigator().currentState<VornaNavigator>())
            navigator->go(kSessionExpiredRoute);
        else
            qCWarning(lcSessionExpired, "no root navigator to show the session-expired page");
    } catch (...) {
        logFailure("showing the session-expired page", std::current_exception());
    }
}

QCoro::Task<void> SessionExpiredListener::signOut(QPointer<SessionExpiredListener> listener)
{
    if (Impersonation::active()) {
        // Only the impersonation ends: the administrator's own session comes back.
        ImpersonationIdentity *identity =
            listener ? ProviderScope::find<ImpersonationIdentity>(listener) : nullptr;
        try {
            QCoro::Task<void> end = Impersonation::end(identity);
            co_await end;
        } catch (...) {
            logFailure("ending the impersonation", std::current_exception());
        }
        if (listener)
            listener->m_busy = false;
        co_return;
    }
    try {
        // The tokens go before the interface steps, so the session-expired page opens after the
        // attempt to clear them.
        co_await secureStorage().clearTokens();
    } catch (...) {
        logFailure("clearing the tokens", std::current_exception());
    }
    if (listener)
        listener->runInterfaceSteps();
    try {
        GetSetStorage().clear();
    } catch (...) {
        logFailure("clearing the key-value store", std::current_exception());
    }
    // The device's companions may keep their data; the session has ended all the same.
    QCoro::Task<void> companions = pushLogout();
    // Kept for last because it may take the full five seconds, and the page is already up by then.
    // m_busy stays set during the wait.
    co_await waitAtMost(std::move(companions), kPushLogoutLimit);
    if (listener)
        listener->m_busy = false;
}

}  // namespace vorna
