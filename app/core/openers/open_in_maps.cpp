/*
 * Builds a search address from a coordinate pair or a fixed phrase and passes it to launchLink
 * with the map scope. The scheme, host and path written here must keep matching that scope, or the
 * link is refused.
 */
#include "core/openers/open_in_maps.h"

#include "core/network/json_text.h"
#include "core/openers/link_scope.h"

#include <nlohmann/json.hpp>

#include <QUrl>

namespace vorna {

QString mapSearchUrl(const QString &query)
{
    // The space is left unencoded so that the next step can turn it into '+'. A '+' in the query
    // is "%2B" by then, so the two stay distinct: "a+b c" gives "a%2Bb+c".
    QByteArray value = QUrl::toPercentEncoding(query, "*-._ ");
    value.replace(' ', '+');
    return QStringLiteral("https://www.google.com/maps/search/?api=1&query=") +
           QString::fromLatin1(value);
}

QCoro::Task<bool> openInMaps(QString, double lat, double lng, QString)
{
    const QString query =
        jsonText(nlohmann::ordered_json(lat)) + u',' + jsonText(nlohmann::ordered_json(lng));
    QString url = mapSearchUrl(query);
    co_return co_await launchLink(std::move(url), LaunchMode::externalApplication,
                                  LinkScope::mapSearch());
}

QCoro::Task<bool> searchInMaps()
{
    QString url = mapSearchUrl(QStringLiteral("petrol pump"));
    co_return co_await launchLink(std::move(url), LaunchMode::externalApplication,
                                  LinkScope::mapSearch());
}

}  // namespace vorna
