/*
 * Asks the platform for permissions and positions over two method channels and turns its JSON
 * answers into typed results or exceptions. Calls to requestPermission pass one at a time through
 * PermissionQueue; plain status reads do not wait for it. getLocation requests permission, checks
 * that the service is on and tries two accuracies, while getCoarsePosition uses the geolocation
 * channel's own permission calls and prefers a recent last known position. The queue resumes its
 * waiters through a timer, so it needs a running event loop.
 */
#include "app_permission.h"

#include "clock.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QTimer>

#include <coroutine>
#include <deque>
#include <optional>
#include <stdexcept>

namespace vorna {

using nlohmann::ordered_json;

namespace {

const QString kNotGranted = QStringLiteral(
    "Location permission not granted. Please grant location permission in settings.");
const QString kServicesDisabled = QStringLiteral(
    "Location services are disabled. Please enable location services in your device settings.");
// Fifteen minutes, 900,000 ms: the age below which getCoarsePosition takes a last known position
// without asking for a new one.
constexpr qint64 kFreshLastKnownMs = 15 * 60 * 1000;

QCoro::Task<ordered_json> call(const char *channel, QString method, ordered_json arguments)
{
    engine::MethodChannel methods(QString::fromLatin1(channel), engine::ChannelSide::App);
    co_return co_await methods.invokeMethod(std::move(method), std::move(arguments));
}

ordered_json permissionArguments(Permission permission)
{
    switch (permission) {
    case Permission::camera:
        return {{"permission", "camera"}};
    case Permission::notification:
        return {{"permission", "notification"}};
    case Permission::location:
        return {{"permission", "location"}};
    }
    // Reached only by a value outside the enum; gives a JSON null.
    return {};
}

PermissionStatus statusFrom(const ordered_json &answer)
{
    static const std::pair<const char *, PermissionStatus> names[] = {
        {"denied", PermissionStatus::denied},
        {"granted", PermissionStatus::granted},
        {"restricted", PermissionStatus::restricted},
        {"limited", PermissionStatus::limited},
        {"permanentlyDenied", PermissionStatus::permanentlyDenied},
        {"provisional", PermissionStatus::provisional},
    };
    if (answer.is_string()) {
        for (const auto &[name, status] : names) {
            if (answer == name)
                return status;
        }
    }
    // Covers unknown names and answers that are no string. requestPermission catches only
    // MethodFailure, so this one passes through it to the caller.
    throw std::runtime_error("unknown permission status " + answer.dump());
}

// Reads the status without requesting anything and without a turn in the queue, so it can run
// while another request is open.
QCoro::Task<PermissionStatus> readStatus(Permission permission)
{
    QString method = QStringLiteral("status");
    const ordered_json answer =
        co_await call(channels::kPermissions, std::move(method), permissionArguments(permission));
    co_return statusFrom(answer);
}

// The process-wide permission queue: one request holds the turn; the others wait in call
// order and get it, on a later turn of the event loop, when the holder lets go.
class PermissionQueue final
{
public:
    // Awaited to obtain the turn. The caller must create a Held right afterwards, since nothing
    // else gives the turn back.
    struct Turn
    {
        bool await_ready() const noexcept
        {
            // Testing and taking the flag happen with no suspension between them, so on one thread
            // two requests cannot both find the queue free.
            PermissionQueue &self = queue();
            if (self.m_busy)
                return false;
            self.m_busy = true;  // free: this request takes the turn at once
            return true;
        }
        // Reached only when the turn is taken; the handle waits at the back until release brings
        // it to the front.
        void await_suspend(std::coroutine_handle<> waiter) { queue().m_waiting.push_back(waiter); }
        void await_resume() const noexcept {}
    };

    // Lets go of the turn when destroyed, however the request ended.
    struct Held
    {
        // Not copyable, because each destroyed Held releases once and a copy would give the turn
        // away a second time.
        Held() = default;
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;
        ~Held() { queue().release(); }
    };

    static PermissionQueue &queue()
    {
        static PermissionQueue instance;
        return instance;
    }

private:
    void release()
    {
        // The flag is cleared only when nobody waits. Otherwise it stays set while the turn passes
        // on, so a request arriving before the timer fires joins the end of the line instead of
        // overtaking the next waiter.
        if (m_waiting.empty()) {
            m_busy = false;
            return;
        }
        const std::coroutine_handle<> next = m_waiting.front();
        m_waiting.pop_front();
        // Resuming from the event loop keeps the next request from running inside the destructor
        // of the previous Held, while that coroutine is still ending.
        QTimer::singleShot(0, QCoreApplication::instance(), [next] { next.resume(); });
    }

    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};

std::optional<Position> positionFrom(const ordered_json &answer)
{
    // Both coordinates must be present and numeric; the checks run in this order so that neither
    // lookup meets an absent member.
    if (!answer.is_object() || !answer.contains("latitude") || !answer.contains("longitude") ||
        !answer["latitude"].is_number() || !answer["longitude"].is_number())
        return std::nullopt;
    Position position{answer["latitude"].get<double>(), answer["longitude"].get<double>()};
    // Milliseconds since the epoch, read as UTC. Without it the timestamp stays as Position
    // initialises it, which is why getCoarsePosition checks isValid before comparing ages.
    if (answer.contains("timestamp") && answer["timestamp"].is_number())
        position.timestamp =
            QDateTime::fromMSecsSinceEpoch(answer["timestamp"].get<qint64>(), Qt::UTC);
    return position;
}

QCoro::Task<Position> currentPosition(const char *accuracy, int timeLimitMs)
{
    QString method = QStringLiteral("getCurrentPosition");
    ordered_json arguments = {{"accuracy", accuracy}, {"timeLimitMs", timeLimitMs}};
    const ordered_json answer =
        co_await call(channels::kGeolocation, std::move(method), std::move(arguments));
    const std::optional<Position> position = positionFrom(answer);
    // Thrown as a MethodFailure so that callers handle an answer without a position like a failure
    // reported by the platform.
    if (!position)
        throw engine::MethodFailure::error(QStringLiteral("unavailable"),
                                           QStringLiteral("the answer held no position"));
    co_return *position;
}

QCoro::Task<bool> locationServiceEnabled()
{
    QString method = QStringLiteral("isLocationServiceEnabled");
    const ordered_json answer =
        co_await call(channels::kGeolocation, std::move(method), ordered_json());
    // Comparing JSON values does not throw on another type: a null or a text simply counts as off.
    co_return answer == true;
}

// Returns the platform's own word unmapped, for getCoarsePosition to compare; an answer that is no
// string throws.
QCoro::Task<std::string> geolocationPermission(const char *method)
{
    QString name = QString::fromLatin1(method);
    const ordered_json answer =
        co_await call(channels::kGeolocation, std::move(name), ordered_json());
    if (!answer.is_string())
        throw std::runtime_error("unknown location permission " + answer.dump());
    co_return answer.get<std::string>();
}

QCoro::Task<std::optional<Position>> lastKnownPosition()
{
    try {
        QString method = QStringLiteral("getLastKnownPosition");
        const ordered_json answer =
            co_await call(channels::kGeolocation, std::move(method), ordered_json());
        co_return positionFrom(answer);
    } catch (...) {
        co_return std::nullopt;  // counts as none
    }
}

QString coordinate(double degrees)
{
    // Four decimals, rounded: 52.123456 becomes "52.1235".
    return QString::number(degrees, 'f', 4);
}

}  // namespace

QCoro::Task<PermissionStatus> requestPermission(Permission permission)
{
    // The turn comes before Held: created earlier, Held would release a turn that belongs to
    // another request if this one ended while waiting.
    co_await PermissionQueue::Turn{};
    const PermissionQueue::Held held;
    std::optional<PermissionStatus> status;
    try {
        QString method = QStringLiteral("request");
        const ordered_json answer = co_await call(channels::kPermissions, std::move(method),
                                                  permissionArguments(permission));
        status = statusFrom(answer);
    } catch (const engine::MethodFailure &failure) {
        // A platform error (another request still open, say): the current status.
        if (failure.isNotImplemented())
            throw;
    }
    // The fallback stands outside the handler because co_await is not allowed inside a catch
    // block. The turn is still held while the status is read.
    if (!status)
        status = co_await readStatus(permission);
    co_return *status;
}

QCoro::Task<bool> AppPermission::openAppSettings()
{
    try {
        const ordered_json answer = co_await call(channels::kPermissions,
                                                  QStringLiteral("openAppSettings"), ordered_json::object());
        co_return answer.is_boolean() && answer.get<bool>();
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> AppPermission::checkCamera()
{
    // Makes a request and so may wait for its turn, unlike getCameraStatus, which only reads.
    const PermissionStatus status = co_await requestPermission(Permission::camera);
    co_return isAllowed(status);
}

QCoro::Task<bool> AppPermission::checkNotification()
{
    const PermissionStatus status = co_await requestPermission(Permission::notification);
    co_return isAllowed(status);
}

// Answers true or throws, never false: a refusal and a disabled service each carry their own
// message in a LocationError.
QCoro::Task<bool> AppPermission::checkLocation()
{
    const PermissionStatus status = co_await requestPermission(Permission::location);
    if (!isAllowed(status))
        throw LocationError(kNotGranted);
    QString method = QStringLiteral("serviceStatus");
    const ordered_json service = co_await call(channels::kPermissions, std::move(method),
                                               permissionArguments(Permission::location));
    // Only the text "disabled" stops here; any other answer passes, and getLocation asks the
    // geolocation channel again.
    if (service == "disabled")
        throw LocationError(kServicesDisabled);
    co_return true;
}

QCoro::Task<PermissionStatus> AppPermission::getCameraStatus()
{
    // No coroutine of its own: the task of readStatus is handed straight to the caller, as in the
    // two methods below.
    return readStatus(Permission::camera);
}

QCoro::Task<PermissionStatus> AppPermission::getNotificationStatus()
{
    return readStatus(Permission::notification);
}

QCoro::Task<PermissionStatus> AppPermission::getLocationStatus()
{
    return readStatus(Permission::location);
}

QCoro::Task<bool> AppPermission::isNotificationGranted()
{
    const PermissionStatus status = co_await readStatus(Permission::notification);
    co_return isAllowed(status);
}

QCoro::Task<bool> AppPermission::isCameraPermanentlyDenied()
{
    return isPermanentlyDenied(Permission::camera);
}

QCoro::Task<bool> AppPermission::isLocationPermanentlyDenied()
{
    return isPermanentlyDenied(Permission::location);
}

QCoro::Task<bool> AppPermission::isPermanentlyDenied(Permission permission)
{
    const PermissionStatus status = co_await readStatus(permission);
    // Plain denied and restricted answer false here.
    co_return status == PermissionStatus::permanentlyDenied;
}

QCoro::Task<LocationResult> AppPermission::getLocation()
{
    co_await checkLocation();
    // A second check, over the geolocation channel, whereas checkLocation asked the permissions
    // channel.
    const bool serviceOn = co_await locationServiceEnabled();
    if (!serviceOn)
        throw LocationError(kServicesDisabled);
    std::optional<Position> position;
    try {
        // A failure of this first try is dropped and leaves position empty, which leads to the
        // second try. With both limits at 10,000 ms, the two allow 20 seconds between them.
        position = co_await currentPosition("high", 10000);
    } catch (const std::exception &) {
    }
    // After this block position holds a value, because a failed second try throws; the result
    // below can therefore dereference it.
    if (!position) {
        try {
            position = co_await currentPosition("medium", 10000);
        } catch (const std::exception &error) {
            throw LocationError(QStringLiteral("Failed to get location: ") +
                                QString::fromUtf8(error.what()));
        }
    }
    // This build has no device geocoder: the address is the coordinates.
    co_return LocationResult{QStringLiteral("Lat: ") + coordinate(position->latitude) +
                                 QStringLiteral(", Lng: ") + coordinate(position->longitude),
                             *position};
}

QCoro::Task<bool> AppPermission::isAccuracyPrecise()
{
    try {
        QString method = QStringLiteral("getLocationAccuracy");
        const ordered_json answer =
            co_await call(channels::kGeolocation, std::move(method), ordered_json());
        // Anything but the text "reduced" counts as precise, and so does a failed call, so only a
        // definite answer gives false.
        co_return answer != "reduced";
    } catch (...) {
        co_return true;
    }
}

// Works in three stages: settle the permission, return a recent last known position if there is
// one, else ask for a new one. Failures end as a LocationFailureException with a reason, or as an
// older position when the reason is neither permission nor service.
QCoro::Task<Position> AppPermission::getCoarsePosition(bool request)
{
    std::string permission;
    try {
        permission = co_await geolocationPermission("checkPermission");
        // Only "denied" leads to a request, and only if the caller allows it; "deniedForever" is
        // not asked again.
        if (permission == "denied" && request)
            permission = co_await geolocationPermission("requestPermission");
    } catch (...) {
        // A failed permission call is a denial for a caller that only checks. For one that
        // requests, the code goes on as if allowed and lets the position calls below decide.
        if (!request)
            throw LocationFailureException(LocationFailure::denied);
        permission = "whileInUse";
    }
    if (permission == "deniedForever")
        throw LocationFailureException(LocationFailure::deniedForever);
    // Catches "denied" and any word not known here; "deniedForever" has been handled above because
    // it has its own reason.
    if (permission != "whileInUse" && permission != "always")
        throw LocationFailureException(LocationFailure::denied);

    // Asked before a new position because a recent one spares the caller a wait of up to 15
    // seconds.
    const std::optional<Position> last = co_await lastKnownPosition();
    const QDateTime now = Clock::current().now();
    // The absolute difference also accepts a timestamp slightly ahead of this clock. One 14
    // minutes old is returned; one of exactly 15 minutes is not.
    if (last && last->timestamp.isValid() &&
        std::abs(now.msecsTo(last->timestamp)) < kFreshLastKnownMs)
        co_return *last;

    // Carries the reason out of the try block, so that the exceptions thrown below are not caught
    // by its own handlers.
    QString failureCode;
    try {
        const bool serviceOn = co_await locationServiceEnabled();
        if (!serviceOn) {
            failureCode = QStringLiteral("serviceDisabled");
        } else {
            const Position fresh = co_await currentPosition("low", 15000);
            co_return fresh;
        }
    } catch (const engine::MethodFailure &failure) {
        failureCode = failure.code();
    } catch (...) {
        // Failures without a code, such as an unexpected exception type, lead to the older
        // position or to unavailable.
        failureCode = QStringLiteral("unknown");
    }
    // Permission and service are tested before the older position is considered, so the caller
    // learns of them even when one exists.
    if (failureCode == QLatin1String("permissionDenied"))
        throw LocationFailureException(LocationFailure::denied);
    if (failureCode == QLatin1String("serviceDisabled"))
        throw LocationFailureException(LocationFailure::serviceOff);
    if (last)
        co_return *last;  // stale, but better than none
    // Reached only when there is no last known position at all.
    throw LocationFailureException(LocationFailure::unavailable);
}

}  // namespace vorna
