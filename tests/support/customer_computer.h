#pragma once

#include "core/config/dot_env.h"
#include "core/utils/get_set_storage.h"
#include "fake_platform_channel.h"
#include "fake_platform_server.h"

#include <vorna/channel_names.h>

#include <nlohmann/json.hpp>

#include <optional>

namespace vorna::test {

// The computer of a customer who has used the app before, for a whole app started on the
// fake server: the server serves the platform and the map tiles (a 404 for each, so none
// comes from the internet), the introduction has been seen, and location is allowed and on,
// at position where one is given.
class CustomerComputer final
{
public:
    struct Position
    {
        double lat = 0;
        double lng = 0;
    };

    CustomerComputer(FakePlatformServer &server, GetSetStorage &storage,
                     std::optional<Position> position = std::nullopt)
    {
        const QByteArray host = server.baseUrl().toString().toUtf8();
        DotEnv::loadFromText("VORNA_PROD_URL=" + host + "/\nOSM_TILES_HOST=" + host + "/osm\n");
        server.onPathPrefix("GET", "/osm/", [](const RecordedRequest &) {
            return ScriptedResponse::json(404, {});
        });
        storage.setIsOnboarded();
        for (const char *method : {"request", "status"})
            m_permissions.on(QString::fromLatin1(method),
                             [](const nlohmann::ordered_json &) { return "granted"; });
        m_permissions.on(QStringLiteral("serviceStatus"),
                         [](const nlohmann::ordered_json &) { return "enabled"; });
        m_geolocation.on(QStringLiteral("isLocationServiceEnabled"),
                         [](const nlohmann::ordered_json &) { return true; });
        if (!position)
            return;
        m_geolocation.on(QStringLiteral("getCurrentPosition"),
                         [at = *position](const nlohmann::ordered_json &) {
                             return nlohmann::ordered_json{
                                 {"latitude", at.lat}, {"longitude", at.lng}, {"timestamp", 0}};
                         });
        m_geolocation.on(QStringLiteral("getLocationAccuracy"),
                         [](const nlohmann::ordered_json &) { return "precise"; });
    }

private:
    FakePlatformChannel m_permissions{QString::fromLatin1(channels::kPermissions)};
    FakePlatformChannel m_geolocation{QString::fromLatin1(channels::kGeolocation)};
};

}  // namespace vorna::test
