/*
 * Keeps the PIN lock in four entries of the platform's credential store, reached through a method
 * channel, and asks the platform for biometrics over a second channel. The object holds no state
 * of its own, so each question reads the store again. verifyPin first asks lockoutRemaining, then
 * compares; a wrong entry goes to recordFailedAttempt, which raises the count and, from the fifth
 * on, stores the end of a lockout. A right entry, a new PIN or disable clears both. Store failures
 * are not caught here and reach the caller, whereas failed biometric calls answer false.
 */
#include "app_lock_service.h"

#include "clock.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <algorithm>
#include <climits>

namespace vorna {

using nlohmann::ordered_json;

// The names under which existing installations hold their entries: with a changed name, a stored
// PIN would no longer be found and the lock would read as off.
const QString AppLockService::kPinKey = QStringLiteral("app_lock_pin");
const QString AppLockService::kBiometricEnabledKey = QStringLiteral("app_lock_biometric_enabled");
const QString AppLockService::kFailedAttemptsKey = QStringLiteral("app_lock_failed_attempts");
const QString AppLockService::kLockoutUntilKey = QStringLiteral("app_lock_lockout_until");

namespace {

constexpr int kLockFreeAttempts = 4;
constexpr int kLockFirstWaitSeconds = 30;
constexpr int kLockLongestWaitSeconds = 300;

ordered_json lockKeyArguments(const QString &key)
{
    // The nested braces make an object with one member, not an array.
    return {{"key", key.toStdString()}};
}

// A missing, unreadable or negative count counts as none.
int parseFailedCount(const std::optional<QString> &text)
{
    if (!text)
        return 0;
    bool ok = false;
    // ok is also false for a number outside the range of int, so "2147483648" counts as none.
    const int count = text->trimmed().toInt(&ok);
    return ok && count > 0 ? count : 0;
}

// The stored end of a lockout in milliseconds since the epoch: decimal milliseconds, the
// same instant in every time zone; or the older local date and time without a zone, read
// in today's zone.
struct LockMoment
{
    qint64 untilMs = 0;
    bool olderForm = false;
};

std::optional<LockMoment> parseLockMoment(const QString &text)
{
    bool ok = false;
    // Tried first, as it needs the whole text to be a number: "2024-05-01T10:00:00" fails here and
    // goes on to the date form.
    const qint64 ms = text.trimmed().toLongLong(&ok);
    if (ok)
        return LockMoment{ms, false};
    const QDateTime local = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!local.isValid())
        return std::nullopt;
    return LockMoment{local.toMSecsSinceEpoch(), true};
}

// Both storing a lockout's end and measuring the time left read this clock, so the two values can
// be compared.
qint64 nowMs()
{
    return Clock::current().now().toMSecsSinceEpoch();
}

}  // namespace

AppLockService::AppLockService() = default;

AppLockService &appLockService()
{
    static AppLockService *instance = new AppLockService;  // lives for the process
    return *instance;
}

std::optional<std::chrono::seconds> AppLockService::lockoutAfter(int failedAttempts)
{
    if (failedAttempts <= kLockFreeAttempts)
        return std::nullopt;
    // 30 s doubling from the fifth entry; the cap is reached at the ninth.
    const int doublings = std::min(failedAttempts - kLockFreeAttempts - 1, 4);
    // Five wrong entries give 30 << 0 = 30 s, six 60, seven 120, eight 240; nine give 480, cut to
    // 300. The limit of four doublings also keeps the shift in range for huge counts.
    return std::chrono::seconds(
        std::min(kLockFirstWaitSeconds << doublings, kLockLongestWaitSeconds));
}

QCoro::Task<bool> AppLockService::isEnabled()
{
    const std::optional<QString> pin = co_await read(kPinKey);
    co_return pin && !pin->isEmpty();
}

QCoro::Task<bool> AppLockService::isBiometricEnabled()
{
    const bool enabled = co_await isEnabled();
    if (!enabled)
        co_return false;
    const std::optional<QString> choice = co_await read(kBiometricEnabledKey);
    // Only the exact text "true" counts; a missing choice is a no.
    const bool chosen = choice && *choice == QLatin1String("true");
    co_return chosen;
}

QCoro::Task<bool> AppLockService::isBiometricAvailable()
{
    const ordered_json none = ordered_json::object();
    const bool supported = co_await askLocalAuth(QStringLiteral("isDeviceSupported"), none);
    if (!supported)
        co_return false;
    const bool biometrics = co_await askLocalAuth(QStringLiteral("canCheckBiometrics"), none);
    co_return biometrics;
}

QCoro::Task<bool> AppLockService::authenticateWithBiometrics(QString reason)
{
    const ordered_json arguments = {{"localizedReason", reason.toStdString()},
                                    {"biometricOnly", true},
                                    {"stickyAuth", true},
                                    {"sensitiveTransaction", true},
                                    {"useErrorDialogs", true}};
    const bool authenticated = co_await askLocalAuth(QStringLiteral("authenticate"), arguments);
    co_return authenticated;
}

QCoro::Task<void> AppLockService::setPin(QString pin)
{
    // The PIN is written first: if that fails, the exception leaves the record of wrong entries as
    // it was.
    co_await write(kPinKey, std::move(pin));
    co_await clearFailedAttempts();
}

QCoro::Task<void> AppLockService::setBiometricEnabled(bool enabled)
{
    co_await write(kBiometricEnabledKey,
                   enabled ? QStringLiteral("true") : QStringLiteral("false"));
}

QCoro::Task<void> AppLockService::disable()
{
    // With the PIN gone isEnabled and isBiometricEnabled already answer false, even if a later
    // removal fails.
    co_await remove(kPinKey);
    co_await remove(kBiometricEnabledKey);
    co_await clearFailedAttempts();
}

QCoro::Task<std::optional<std::chrono::milliseconds>> AppLockService::lockoutRemaining()
{
    const std::optional<QString> stored = co_await read(kLockoutUntilKey);
    if (!stored)
        co_return std::nullopt;
    const std::optional<LockMoment> moment = parseLockMoment(*stored);
    if (!moment)
        co_return std::nullopt;
    // Read once, so that the time left and a rewritten end refer to the same instant.
    const qint64 now = nowMs();
    qint64 remainingMs = moment->untilMs - now;
    // Expired: the count of wrong entries stays, so the next wrong one locks again. A
    // lockout ending exactly now is still running.
    if (remainingMs < 0) {
        co_await remove(kLockoutUntilKey);
        co_return std::nullopt;
    }
    // Never longer than the lockout itself, whatever the zone of an older moment or a
    // clock set back meanwhile; the longest wait when the count is unreadable.
    const std::optional<QString> count = co_await read(kFailedAttemptsKey);
    // A missing or unreadable count becomes 0, for which lockoutAfter gives none, and so the 300 s
    // apply.
    const std::chrono::milliseconds length =
        lockoutAfter(parseFailedCount(count))
            .value_or(std::chrono::seconds(kLockLongestWaitSeconds));
    // Noted before the next line overwrites the value it compares.
    const bool capped = remainingMs > length.count();
    remainingMs = std::min<qint64>(remainingMs, length.count());
    // Storing the shortened end lets the wait run down. With five wrong entries and the clock set
    // back an hour, about 3,600,000 ms shrink to 30,000; without the write, later calls would
    // answer 30,000 again and again until the clock caught up.
    if (capped || moment->olderForm)
        co_await write(kLockoutUntilKey, QString::number(now + remainingMs));
    co_return std::chrono::milliseconds(remainingMs);
}

QCoro::Task<bool> AppLockService::verifyPin(QString pin)
{
    const std::optional<std::chrono::milliseconds> lockout = co_await lockoutRemaining();
    // Tests whether a lockout exists, not its length: 0 ms left still refuses, and so does the
    // right PIN.
    if (lockout)
        co_return false;
    const std::optional<QString> stored = co_await read(kPinKey);
    // A missing or empty stored PIN matches nothing, not even an empty entry; such a try is
    // counted as wrong.
    if (stored && !stored->isEmpty() && *stored == pin) {
        co_await clearFailedAttempts();
        co_return true;
    }
    co_await recordFailedAttempt();
    co_return false;
}

QCoro::Task<void> AppLockService::recordFailedAttempt()
{
    const std::optional<QString> stored = co_await read(kFailedAttemptsKey);
    const int previous = parseFailedCount(stored);
    // Stops at the largest int, since signed overflow would be undefined.
    const int count = previous < INT_MAX ? previous + 1 : previous;
    // The count is stored before the lockout's end, because lockoutRemaining works out the longest
    // wait from it.
    co_await write(kFailedAttemptsKey, QString::number(count));
    const std::optional<std::chrono::seconds> wait = lockoutAfter(count);
    if (!wait)
        co_return;
    const qint64 untilMs = nowMs() + std::chrono::milliseconds(*wait).count();
    co_await write(kLockoutUntilKey, QString::number(untilMs));
}

QCoro::Task<void> AppLockService::clearFailedAttempts()
{
    // Both go together: a count left behind would make the next wrong entry continue the old
    // series.
    co_await remove(kFailedAttemptsKey);
    co_await remove(kLockoutUntilKey);
}

// The key comes by value because a coroutine can outlive the caller's argument; a reference would
// not keep it alive across the wait.
QCoro::Task<std::optional<QString>> AppLockService::read(QString key)
{
    const ordered_json arguments = lockKeyArguments(key);
    const ordered_json value = co_await callStore(QStringLiteral("read"), arguments);
    // Anything but a string, such as the null of an absent entry, reads as none.
    if (!value.is_string())
        co_return std::nullopt;
    co_return QString::fromStdString(value.get<std::string>());
}

QCoro::Task<void> AppLockService::write(QString key, QString value)
{
    const ordered_json arguments = {{"key", key.toStdString()}, {"value", value.toStdString()}};
    co_await callStore(QStringLiteral("write"), arguments);
}

QCoro::Task<void> AppLockService::remove(QString key)
{
    const ordered_json arguments = lockKeyArguments(key);
    co_await callStore(QStringLiteral("delete"), arguments);
}

QCoro::Task<ordered_json> AppLockService::callStore(QString method, ordered_json arguments)
{
    // Looked up per call: the engine's messenger, or the one a test installed.
    engine::MethodChannel channel(QString::fromLatin1(channels::kSecureStorage),
                                  engine::ChannelSide::App);
    co_return co_await channel.invokeMethod(std::move(method), std::move(arguments));
}

QCoro::Task<bool> AppLockService::askLocalAuth(QString method, ordered_json arguments)
{
    engine::MethodChannel channel(QString::fromLatin1(channels::kLocalAuth),
                                  engine::ChannelSide::App);
    bool answer = false;
    try {
        const ordered_json value =
            co_await channel.invokeMethod(std::move(method), std::move(arguments));
        // The type is checked first because get would throw on a null or a text; only a JSON true
        // is a yes.
        answer = value.is_boolean() && value.get<bool>();
    } catch (...) {
        // Not implemented on this platform, or the platform failed: treated as a refusal.
        answer = false;
    }
    co_return answer;
}

}  // namespace vorna
