/*
 * Gives the map tests one local server that plays both tile hosts, and puts the process-wide
 * configuration, tile source and tile cache into a known state around each test. Tests script the
 * server's answers, let the map code run, then read the recorded requests back by path prefix.
 */
#pragma once

#include "core/config/dot_env.h"
#include "core/widget/map/tile_fetcher.h"
#include "core/widget/map/tile_source.h"

#include "fake_platform_server.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace vorna::test {

inline const QString kMapsKey = QStringLiteral("AIzaMapKey-987_secret");
inline const QByteArray kCreateSession = "/v1/createSession";

// A Map Tiles host and an OpenStreetMap tile server on one loopback server ("/osm/..."),
// with a process that has resolved no tile source yet.
class MapTestServer : public testing::Test
{
protected:
    MapTestServer()
    {
        const QByteArray host = m_server.baseUrl().toString().toUtf8();
        DotEnv::loadFromText("GOOGLE_MAPS_API_KEY=" + kMapsKey.toUtf8() +
                             "\nGOOGLE_MAP_TILES_HOST=" + host + "\nOSM_TILES_HOST=" + host +
                             "/osm\n");
        // The resolver is one instance for the whole process, so a source found by an earlier test
        // would otherwise be reused here and no session request would be sent.
        TileSourceResolver::instance().resetForTests();
        TileFetcher::clearMemoryCache();
    }
    // This body runs before m_server is destroyed, so the shared state is reset while the server
    // still exists.
    ~MapTestServer() override
    {
        TileSourceResolver::instance().resetForTests();
        DotEnv::unload();
    }

    static QByteArray tilePng()
    {
        QImage image(256, 256, QImage::Format_RGB32);
        // One flat colour lets a test recognise a drawn tile from a single pixel.
        image.fill(QColor(0xA8, 0xD5, 0xA2));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    void serveTiles(const QByteArray &prefix, int status = 200)
    {
        const QByteArray png = tilePng();
        // The handler runs after this method has returned, so it holds its own copies of the image
        // and the status.
        m_server.onPathPrefix("GET", prefix, [png, status](const RecordedRequest &) {
            ScriptedResponse response;
            response.status = status;
            response.headers = {{"Content-Type", "image/png"}, {"Cache-Control", "max-age=86400"}};
            response.body = status == 200 ? png : QByteArray();
            return response;
        });
    }
    QList<RecordedRequest> requestsUnder(const QByteArray &prefix) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.path.startsWith(prefix))
                found.append(request);
        }
        return found;
    }

    FakePlatformServer m_server;
};

}  // namespace vorna::test
