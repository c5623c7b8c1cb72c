#pragma once

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <chrono>
#include <optional>

namespace vorna {

// The PIN lock of the application: the PIN, the biometric choice and the record of wrong
// entries in the platform's credential store, with a growing wait after repeated wrong
// entries. Its entries carry no install-run prefix, so ending a session leaves them.
class AppLockService final
{
public:
    static const QString kPinKey;
    static const QString kBiometricEnabledKey;
    static const QString kFailedAttemptsKey;
    static const QString kLockoutUntilKey;

    AppLockService();

    QCoro::Task<bool> isEnabled();
    // Only while a PIN is set.
    QCoro::Task<bool> isBiometricEnabled();
    // False on any failure of the platform's local authentication.
    QCoro::Task<bool> isBiometricAvailable();
    // Shows the platform's biometric prompt; false on any failure.
    QCoro::Task<bool> authenticateWithBiometrics(QString reason);

    // Stores the PIN and clears the record of wrong entries.
    QCoro::Task<void> setPin(QString pin);
    QCoro::Task<void> setBiometricEnabled(bool enabled);
    // Removes the PIN and the biometric choice, then the record of wrong entries.
    QCoro::Task<void> disable();

    // The time left before a PIN is accepted again, at most the lockout's own length; none
    // when no lockout is running. The end of a lockout is kept as an instant (decimal
    // milliseconds since the epoch), so a change of the system's time zone moves nothing;
    // the older form, a local time without a zone, is read once and rewritten.
    QCoro::Task<std::optional<std::chrono::milliseconds>> lockoutRemaining();
    // Refused without counting during a lockout; a wrong entry is counted.
    QCoro::Task<bool> verifyPin(QString pin);

    // The wait imposed after the given number of wrong entries in a row; none below five.
    static std::optional<std::chrono::seconds> lockoutAfter(int failedAttempts);

private:
    QCoro::Task<void> recordFailedAttempt();
    QCoro::Task<void> clearFailedAttempts();

    static QCoro::Task<std::optional<QString>> read(QString key);
    static QCoro::Task<void> write(QString key, QString value);
    static QCoro::Task<void> remove(QString key);
    static QCoro::Task<nlohmann::ordered_json> callStore(QString method,
                                                         nlohmann::ordered_json arguments);
    static QCoro::Task<bool> askLocalAuth(QString method, nlohmann::ordered_json arguments);
};

// The process-wide app lock, made on first use.
AppLockService &appLockService();

}  // namespace vorna
