/*
 * Answers position queries from a single positioning source that is created on first use and then
 * shared by the calls. A current-position call suspends on PositionAnswer, which turns the
 * source's signals and a timer into one result; currentPosition() then maps that result to JSON or
 * to a failure code. The last known position is read without waiting.
 */
#include "geolocation_plugin.h"

#include "common/method_table.h"

#include <vorna/channel_names.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QGeoPositionInfoSource>
#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <optional>

#include <chrono>

namespace vorna::plugins {

namespace {

using nlohmann::ordered_json;

ordered_json toJson(const QGeoPositionInfo &info)
{
    const QGeoCoordinate coordinate = info.coordinate();
    return ordered_json{{"latitude", coordinate.latitude()},
                        {"longitude", coordinate.longitude()},
                        {"timestamp", info.timestamp().toMSecsSinceEpoch()}};
}

engine::MethodFailure failure(const char *code, const QString &message)
{
    return engine::MethodFailure::error(QString::fromLatin1(code), message);
}

}  // namespace

// Waits for the answer of one requestUpdate: a position, an error, or, should the
// source stay silent, the end of the time limit.
struct PositionAnswer
{
    PositionAnswer(QGeoPositionInfoSource *positioning, int limit)
        : source(positioning)
        , limitMs(limit)
    {}

    QGeoPositionInfoSource *source;
    int limitMs;
    // At most one of position and error is set; both stay empty when the timer ends the wait.
    std::optional<QGeoPositionInfo> position;
    std::optional<QGeoPositionInfoSource::Error> error;
    QList<QMetaObject::Connection> connections;
    // Not a child of the source, so a waiting call still ends if the source is deleted along with
    // the plugin.
    std::unique_ptr<QTimer> timer;

    bool await_ready() const noexcept { return false; }
    // Connects everything before the request, so that an answer given inside requestUpdate() is
    // not lost.
    void await_suspend(std::coroutine_handle<> handle)
    {
        // Disconnecting first makes sure that the coroutine is resumed only once. resume() comes
        // last because the coroutine may destroy this object before it returns.
        const auto finish = [this, handle] {
            for (const auto &connection : std::as_const(connections))
                QObject::disconnect(connection);
            timer->stop();
            handle.resume();
        };
        // The source is shared, so one position answers all calls that are waiting at that moment.
        connections.append(QObject::connect(source, &QGeoPositionInfoSource::positionUpdated,
                                            source, [this, finish](const QGeoPositionInfo &info) {
                                                position = info;
                                                finish();
                                            }));
        connections.append(QObject::connect(source, &QGeoPositionInfoSource::errorOccurred, source,
                                            [this, finish](auto e) {
                                                error = e;
                                                finish();
                                            }));
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        connections.append(QObject::connect(timer.get(), &QTimer::timeout, finish));
        // One second beyond the source's own limit, so its timeout error normally comes first:
        // 10000 ms for the source gives 11000 ms here.
        timer->start(limitMs + 1000);
        // Must stay last: an immediate answer resumes the coroutine from in here, and this object
        // may be gone afterwards.
        source->requestUpdate(limitMs);
    }
    std::pair<std::optional<QGeoPositionInfo>, std::optional<QGeoPositionInfoSource::Error>>
    await_resume() const
    {
        return {position, error};
    }
};

namespace {

QGeoPositionInfoSource::PositioningMethods methodsFor(const std::string &accuracy)
{
    if (accuracy == "high")
        return QGeoPositionInfoSource::SatellitePositioningMethods;
    // Whatever is not exactly "high", unknown words included, allows every method.
    return QGeoPositionInfoSource::AllPositioningMethods;
}

}  // namespace

GeolocationPlugin::GeolocationPlugin(SourceFactory factory)
    : m_factory(std::move(factory))
{
    if (!m_factory)
        m_factory = [](QObject *parent) {
            return QGeoPositionInfoSource::createDefaultSource(parent);
        };
}

GeolocationPlugin::~GeolocationPlugin() = default;

QGeoPositionInfoSource *GeolocationPlugin::source()
{
    // The flag, not the pointer, marks the attempt: a factory that returned null is not asked
    // again, and the service stays off for this plugin's lifetime.
    if (!m_sourceMade) {
        m_sourceMade = true;
        m_source = m_factory(this);
    }
    return m_source;
}

QCoro::Task<ordered_json> GeolocationPlugin::currentPosition(ordered_json arguments)
{
    // Guards the time after the wait, during which the plugin and its source may be destroyed.
    QPointer<GeolocationPlugin> self(this);
    QGeoPositionInfoSource *positioning = source();
    if (!positioning)
        throw failure("serviceDisabled", QStringLiteral("the system has no positioning service"));
    const std::string accuracy = arguments.value("accuracy", std::string("high"));
    // Zero or less becomes 1 ms, because requestUpdate() takes 0 as the source's own default. A
    // missing limit gives 10000 ms.
    const int limitMs = std::max(1, arguments.value("timeLimitMs", 10000));
    positioning->setPreferredPositioningMethods(methodsFor(accuracy));

    const auto [position, error] = co_await PositionAnswer(positioning, limitMs);
    if (!self)
        throw failure("unavailable", QStringLiteral("the positioning service went away"));
    if (position)
        co_return toJson(*position);
    // An empty error equals no code, so a wait ended by the timer falls through to "timeout", as
    // do the source's remaining errors.
    if (error == QGeoPositionInfoSource::AccessError)
        throw failure("permissionDenied", QStringLiteral("the system refused the position"));
    if (error == QGeoPositionInfoSource::ClosedError)
        throw failure("serviceDisabled", QStringLiteral("the positioning service is off"));
    throw failure("timeout", QStringLiteral("no position within %1 ms").arg(limitMs));
}

void GeolocationPlugin::install(engine::Messenger &messenger)
{
    const auto permission = [](ordered_json) -> QCoro::Task<ordered_json> {
        co_return ordered_json("whileInUse");
    };
    MethodTable(QString::fromLatin1(channels::kGeolocation))
        .on(QStringLiteral("checkPermission"), permission)
        .on(QStringLiteral("requestPermission"), permission)
        .on(QStringLiteral("isLocationServiceEnabled"),
            [this](ordered_json) -> QCoro::Task<ordered_json> {
                // Asking creates the source if no earlier call has done so.
                co_return ordered_json(source() != nullptr);
            })
        .on(QStringLiteral("getLastKnownPosition"),
            [this](ordered_json) -> QCoro::Task<ordered_json> {
                QGeoPositionInfoSource *positioning = source();
                const QGeoPositionInfo last =
                    positioning ? positioning->lastKnownPosition() : QGeoPositionInfo();
                // A missing source and a source without a remembered position both answer null.
                co_return last.isValid() ? toJson(last) : ordered_json();
            })
        .on(QStringLiteral("getCurrentPosition"),
            [this](ordered_json arguments) -> QCoro::Task<ordered_json> {
                return currentPosition(std::move(arguments));
            })
        .install(messenger);
}

}  // namespace vorna::plugins
