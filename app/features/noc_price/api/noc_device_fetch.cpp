/*
 * Downloads the price list from the configured address and hands back the parsed JSON without
 * interpreting it. fetchPriceList gets the base from baseUrl, checks it, extends it with
 * priceListUrl and sends one GET. An unset address, a failed connection, a bad status and an
 * unreadable body all end in NocDeviceFetchError.
 */
#include "noc_device_fetch.h"

#include "core/config/dot_env.h"
#include "core/network/http_pipeline.h"
#include "core/network/network_transport.h"

#include <QUrlQuery>

namespace vorna {

QUrl NocDeviceFetch::baseUrl()
{
    if (!DotEnv::isInitialized())
        return {};
    const QString text = DotEnv::env().value(QStringLiteral("VORNA_NOC_API_URL")).trimmed();
    // The literal text "null" counts as not set.
    if (text.isEmpty() || text == u"null")
        return {};
    return QUrl(text);
}

QUrl NocDeviceFetch::priceListUrl(const QUrl &base)
{
    QUrl url = base;
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/api/fuel-prices"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("per_page"), QStringLiteral("1000"));
    url.setQuery(query);
    return url;
}

QCoro::Task<nlohmann::ordered_json> NocDeviceFetch::fetchPriceList()
{
    const QUrl base = baseUrl();
    // An unset address arrives as an empty QUrl, which is not valid; text without a scheme, such
    // as "host/path", parses as relative. Both stop here, before a request is made.
    if (!base.isValid() || base.isRelative() || base.host().isEmpty())
        throw NocDeviceFetchError(QStringLiteral("The NOC price API's address is not set"));
    HttpRequest request;
    request.method = QByteArrayLiteral("GET");
    request.url = priceListUrl(base);
    request.headers.set(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    request.headers.set(QByteArrayLiteral("User-Agent"), QByteArray(kUserAgent));
    NetworkTransport::Limits limits;
    limits.connect = std::chrono::seconds(20);
    limits.receive = std::chrono::seconds(30);
    // The transport is built for this call, so the limits above apply to this download alone.
    HttpPipeline client({}, std::make_shared<NetworkTransport>(limits));
    const HttpResponse response = co_await client.send(std::move(request));
    if (!response.received())
        throw NocDeviceFetchError(response.failure);
    if (response.status < 200 || response.status > 299)
        throw NocDeviceFetchError(QStringLiteral("NOC answered HTTP ") +
                                  QString::number(response.status));
    // No callback and no exceptions: malformed text yields a discarded value, which the check
    // below turns into this class's own error instead of the library's parse_error.
    nlohmann::ordered_json body =
        nlohmann::ordered_json::parse(response.body.constData(),
                                      response.body.constData() + response.body.size(), nullptr,
                                      false);
    if (body.is_discarded())
        throw NocDeviceFetchError(QStringLiteral("NOC's answer is not JSON"));
    co_return body;
}

}  // namespace vorna
