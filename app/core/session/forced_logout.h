#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <vector>

class QWidget;

namespace vorna {

// The forced logout of the legacy session: device clean-up, the tokens, the key-value
// store, then the interface steps. The legacy API's auth interceptor runs it on a 401 and
// on an expired refresh token; the shell runs it when the user's business is deactivated.
class ForcedLogout final
{
public:
    // What the forced logout does in the interface. The identity and saved-address holders
    // and the sign-in page live above the core, so the app shell fills these in; each is
    // given the root navigator's widget and runs only while it is mounted.
    struct InterfaceSteps
    {
        // Reset the session's holders (the profile, the saved addresses); a failure of one
        // is ignored and does not stop the others.
        std::vector<std::function<void(QWidget *navigator)>> resetHolders;
        // Replace the current page with the sign-in page on its phone channel.
        std::function<void(QWidget *navigator)> openSignIn;
    };

    static QCoro::Task<void> run();

    static InterfaceSteps &interfaceSteps();
};

}  // namespace vorna
