/*
 * Sends a single GET through a pipeline built for that call. Any HTTP status that arrives is
 * returned for the caller to judge; only an unusable URL or a missing answer throws. Both error
 * texts quote the full URL, including any key in its query, so callers must mask them.
 */
#include "maps_web_client.h"

#include "core/network/http_pipeline.h"
#include "core/network/network_transport.h"
#include "core/network_inspector/network_inspector.h"

namespace vorna {

MapsWebError::MapsWebError(const QString &text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{}

QCoro::Task<MapsWebAnswer> MapsWebClient::get(QUrl url, Inspected inspected)
{
    // An unset host leaves only a path such as "/maps/api/geocode/json", which is relative and
    // stops here before any request is made.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        throw MapsWebError(QStringLiteral("The Google Maps host is not configured, uri=") +
                           url.toString());
    HttpRequest request;
    request.method = QByteArrayLiteral("GET");
    request.url = url;
    request.headers.set(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    HttpPipeline::Interceptors interceptors;
    if (inspected == Inspected::yes && NetworkInspector::enabledAtLaunch())
        interceptors.push_back(NetworkInspector::recorder());
    HttpPipeline client(std::move(interceptors), std::make_shared<NetworkTransport>());
    const HttpResponse response = co_await client.send(std::move(request));
    if (!response.received())
        throw MapsWebError(response.failure + QStringLiteral(", uri=") + url.toString());
    co_return MapsWebAnswer{response.status, response.body};
}

}  // namespace vorna
