#pragma once

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

namespace vorna {

// Turns the session-expired signal into a sign-out. While an administrator is signed in as
// another user it only ends that session (with the ImpersonationIdentity of its scope):
// the administrator's own session comes back. Otherwise it clears the tokens, hides a coach
// tour, ends the session scope above this widget (every holder of the signed-in user goes),
// shows "/SessionExpiredPage" on the root navigator, clears the key-value store (device
// preferences kept) and runs the push logout for at most 5 seconds. The root widget places
// it around every page; it shows only its child.
//
// Each counter value is acted on once, and a signal while a sign-out runs is dropped. A
// step that fails is logged and the others still run, so the user always reaches the
// page; once the widget is gone the interface steps are left out and the stores are
// still cleared.
class SessionExpiredListener final : public QWidget
{
    Q_OBJECT

public:
    explicit SessionExpiredListener(QWidget *child, QWidget *parent = nullptr);

    bool busy() const { return m_busy; }

private:
    void onSessionExpired(int value);
    static QCoro::Task<void> signOut(QPointer<SessionExpiredListener> listener);
    void runInterfaceSteps();

    int m_handledValue = 0;
    bool m_busy = false;
    Subscription m_subscription;
};

}  // namespace vorna
