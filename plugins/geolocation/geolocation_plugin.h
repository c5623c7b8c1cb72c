#pragma once

#include <QObject>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>

class QGeoPositionInfoSource;

namespace vorna::engine {
class Messenger;
}

namespace vorna::plugins {

// Serves the geolocation channel from the system's positioning service (QtPositioning).
// A desktop app may use the position while it is open, so the permission is always
// "whileInUse"; the service is off when the system has no positioning source.
class GeolocationPlugin final : public QObject
{
    Q_OBJECT

public:
    using SourceFactory = std::function<QGeoPositionInfoSource *(QObject *parent)>;

    explicit GeolocationPlugin(SourceFactory factory = {});
    ~GeolocationPlugin() override;

    void install(engine::Messenger &messenger);

private:
    QGeoPositionInfoSource *source();
    QCoro::Task<nlohmann::ordered_json> currentPosition(nlohmann::ordered_json arguments);

    SourceFactory m_factory;
    QGeoPositionInfoSource *m_source = nullptr;
    bool m_sourceMade = false;
};

}  // namespace vorna::plugins
