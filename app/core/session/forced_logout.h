#pragma once

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

namespace vorna {

// The forced logout of the legacy session: device clean-up, the tokens, the key-value
// store, then the interface steps. The legacy API's auth interceptor runs it on a 401 and
// on an expired refresh token; the shell runs it when the user's business is deactivated.
class ForcedLogout final
{
public:
    // What the forced logout does in the interface besides ending the session scope (which
    // drops every holder of the user): the sign-in-as record and the sign-in page live above
    // the core, so the app shell fills these in.
    struct InterfaceSteps
    {
        // Forgets a sign-in-as session that the logout ended with the user's own.
        std::function<void()> forgetImpersonation;
        // Replace the current page with the sign-in page on its phone channel; given the
        // root navigator's widget, only while it is mounted.
        std::function<void(QWidget *navigator)> openSignIn;
    };

    static QCoro::Task<void> run();

    static InterfaceSteps &interfaceSteps();
};

}  // namespace vorna
