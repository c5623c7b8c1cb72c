#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

namespace vorna {

// The identity holder and the account calls as a switch of session needs them. They live
// above the core, so the root widget provides an implementation in its scope, where the
// banner and the session-expired listener find it.
class ImpersonationIdentity : public QObject
{
    Q_OBJECT

public:
    // Works on the identity of the moment: one for the process.
    static constexpr bool keptAcrossUsers = true;

    using QObject::QObject;
    ~ImpersonationIdentity() override;

    // Signs the session of refreshToken out on the server; throws on failure.
    virtual QCoro::Task<void> logout(QString refreshToken) = 0;
    // Loads the account of the session now stored and keeps it for adoptAccount; false,
    // with nothing kept, when it cannot be loaded.
    virtual QCoro::Task<bool> loadAccount() = 0;
    // Forgets the identity, then fills it from the account kept, if any.
    virtual void adoptAccount() = 0;
};

}  // namespace vorna
