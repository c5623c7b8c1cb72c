/*
 * Sends one GET that asks for JSON and returns the status and body together. MapsWebError covers
 * only the cases where there is no answer at all: an address that cannot be called, or a transport
 * that got no response.
 */
#include "maps_web_client.h"

#include "core/network/network_transport.h"

namespace vorna {

MapsWebError::MapsWebError(const QString &text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{}

QCoro::Task<MapsWebAnswer> MapsWebClient::get(QUrl url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        throw MapsWebError(QStringLiteral("The Google Maps host is not configured, uri=") +
                           url.toString());
    HttpRequest request;
    request.method = QByteArrayLiteral("GET");
    // The address is copied, not moved, because the failure text below still needs it.
    request.url = url;
    request.headers.set(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    NetworkTransport transport;
    const HttpResponse response = co_await transport.send(std::move(request));
    // An HTTP error is not a failure here: a 404 is returned with its body, and the caller must
    // check the status.
    if (!response.received())
        throw MapsWebError(response.failure + QStringLiteral(", uri=") + url.toString());
    co_return MapsWebAnswer{response.status, response.body};
}

}  // namespace vorna
