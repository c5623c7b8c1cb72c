/*
 * Reads the Maps key and hosts from the environment on each call, passing every lookup through one
 * helper that turns unusable values into empty text. The masking function is separate and works on
 * the caller's text.
 */
#include "google_maps_settings.h"

#include "core/config/dot_env.h"

namespace vorna {

namespace {

QString setting(const QString &key)
{
    if (!DotEnv::isInitialized())
        return {};
    const QString value = DotEnv::env().value(key).trimmed();
    return value == QLatin1String("null") ? QString() : value;
}

}  // namespace

QString GoogleMapsSettings::apiKey()
{
    return setting(QStringLiteral("GOOGLE_MAPS_API_KEY"));
}

QUrl GoogleMapsSettings::webServicesHost()
{
    return QUrl(setting(QStringLiteral("GOOGLE_MAPS_HOST")));
}

QUrl GoogleMapsSettings::mapTilesHost()
{
    return QUrl(setting(QStringLiteral("GOOGLE_MAP_TILES_HOST")));
}

QUrl GoogleMapsSettings::openStreetMapTilesHost()
{
    return QUrl(setting(QStringLiteral("OSM_TILES_HOST")));
}

QString maskedApiKey(QString text, const QString &key)
{
    // Replacing an empty string would insert the mask between all characters.
    if (key.isEmpty())
        return text;
    const QString mask = QStringLiteral("***");
    text.replace(key, mask);
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(key));
    // Escapes may be written %2B or %2b, hence the case-insensitive match.
    if (encoded != key)
        text.replace(encoded, mask, Qt::CaseInsensitive);
    return text;
}

}  // namespace vorna
