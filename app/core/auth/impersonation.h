#pragma once

#include "impersonation_info.h"
#include "sign_in_as_candidate.h"

#include "core/bloc/value_notifier.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <vector>

namespace vorna {

class ImpersonationIdentity;

// An administrator signed in as another user. start puts the administrator's tokens aside
// in the secure store and switches the app to the user's; end signs the user's session out
// and switches back; restore, at start-up, publishes a session that was running when the
// app last stopped. Each switch empties the response caches and the key-value store (the
// device's preferences stay, the secure store moves to a new run), then restarts the entry
// flow from "/" and, after the next frame, fills the identity from the new session's
// account. identity null leaves the identity holder as it is.
class Impersonation final
{
public:
    static constexpr std::chrono::seconds kSignOutLimit{5};
    // The session's length when the server names no end.
    static constexpr qint64 kDefaultLengthSecs = 3600;

    // GET "/admin/users/search"?q=: an object whose "items" (none: empty) is a list of
    // objects; anything else throws ModelFormatError.
    static QCoro::Task<std::vector<SignInAsCandidate>> search(QString query);
    // POST "/admin/impersonate" {"userId"}. A failure or a malformed answer changes nothing.
    // A start while another start or an end runs does nothing.
    static QCoro::Task<void> start(ImpersonationIdentity *identity, QString userId);
    // Signs the user's session out (at most kSignOutLimit, failures ignored) and switches
    // back to the stashed tokens.
    static QCoro::Task<void> end(ImpersonationIdentity *identity);
    // From the key-value entry "impersonation"; an unreadable one gives none.
    static void restore();
    static bool active();

    static QString storageKey() { return QStringLiteral("impersonation"); }

private:
    static QCoro::Task<void> startAs(ImpersonationIdentity *identity, QString userId);
};

// The running session's user, or none.
ValueNotifier<std::optional<ImpersonationInfo>> &impersonationNotifier();

}  // namespace vorna
