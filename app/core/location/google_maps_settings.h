#pragma once

#include <QString>
#include <QUrl>

namespace vorna {

// The settings of Google's Maps web services, from the environment file: the API key
// (GOOGLE_MAPS_API_KEY) and the web-service host (GOOGLE_MAPS_HOST). A missing, blank or
// "null" value, or an environment file not loaded, reads as empty.
class GoogleMapsSettings final
{
public:
    static QString apiKey();
    static QUrl webServicesHost();
};

// text with every occurrence of key, plain or percent-encoded, replaced by "***".
QString maskedApiKey(QString text, const QString &key);

}  // namespace vorna
