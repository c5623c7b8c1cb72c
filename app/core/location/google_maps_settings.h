#pragma once

#include <QString>
#include <QUrl>

namespace vorna {

// The settings of Google's Maps web services, from the environment file: the API key
// (GOOGLE_MAPS_API_KEY), the web-service host (GOOGLE_MAPS_HOST), the Map Tiles host
// (GOOGLE_MAP_TILES_HOST) and the OpenStreetMap tile server that stands in for it
// (OSM_TILES_HOST). A missing, blank or "null" value, or an environment file not loaded,
// reads as empty.
class GoogleMapsSettings final
{
public:
    static QString apiKey();
    static QUrl webServicesHost();
    static QUrl mapTilesHost();
    static QUrl openStreetMapTilesHost();
};

// text with every occurrence of key, plain or percent-encoded, replaced by "***".
QString maskedApiKey(QString text, const QString &key);

}  // namespace vorna
