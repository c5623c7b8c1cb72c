/*
 * Turns each call into an HttpRequest and hands it, with the handle's client, to one free
 * coroutine that awaits the response and converts it to an Answer or throws. The request methods
 * are plain functions that return that coroutine's task, so nothing in flight touches the handle.
 * A handle picks its client once, at construction, from a process-wide slot or by building a new
 * pipeline.
 */
#include "api_services.h"

#include "answer_body.h"
#include "api_exception.h"
#include "client_info.h"
#include "debug_interceptors.h"
#include "http_pipeline.h"
#include "legacy_auth_interceptor.h"
#include "multipart_form.h"
#include "network_transport.h"

#include <nlohmann/json.hpp>

namespace vorna {

using Json = nlohmann::ordered_json;

Json ApiServices::Answer::data() const
{
    return decodeAnswerBody(body);
}

namespace {

std::shared_ptr<HttpHandler> &sharedClientSlot()
{
    static std::shared_ptr<HttpHandler> slot;
    return slot;
}

// Takes the client by value so that the coroutine frame keeps it alive across the await, even if
// the handle is destroyed meanwhile.
QCoro::Task<ApiServices::Answer> send(std::shared_ptr<HttpHandler> http, HttpRequest request)
{
    const HttpResponse response = co_await http->send(std::move(request));
    if (!response.received())
        throw ApiException(0, QStringLiteral("networkError"), response.failure);
    co_return ApiServices::Answer{response.status, response.headers, response.body};
}

}  // namespace

std::shared_ptr<HttpHandler> ApiServices::client()
{
    if (const auto &shared = sharedClientSlot())
        return shared;
    // The new pipeline is not stored in the slot, so without a shared client each handle gets its
    // own.
    HttpPipeline::Interceptors interceptors;
    interceptors.push_back(std::make_shared<LegacyAuthInterceptor>());
    interceptors.push_back(std::make_shared<ClientInfoInterceptor>());
    for (const auto &extra : debugExtraInterceptors())
        interceptors.push_back(extra);
    // The main client's time limits: connect 15 s, send 15 s, receive 30 s.
    return std::make_shared<HttpPipeline>(std::move(interceptors),
                                          std::make_shared<NetworkTransport>());
}

void ApiServices::setSharedClient(std::shared_ptr<HttpHandler> client)
{
    sharedClientSlot() = std::move(client);
}

ApiServices::ApiServices()
    : m_http(client())
{}

QCoro::Task<ApiServices::Answer> ApiServices::get(QString url, QString params) const
{
    HttpRequest request;
    request.method = "GET";
    request.url = QUrl(url + params, QUrl::TolerantMode);
    // The path excludes the query: "/orders" with "?page=1" gives "/orders".
    request.path = request.url.path();
    return send(m_http, std::move(request));
}

QCoro::Task<ApiServices::Answer> ApiServices::post(Json data, QString url,
                                                   HttpHeaders headers) const
{
    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(url, QUrl::TolerantMode);
    request.path = request.url.path();
    request.headers = std::move(headers);
    // Only null means no body; an empty object is still sent as "{}".
    request.body = data.is_null() ? QByteArray() : QByteArray::fromStdString(data.dump());
    return send(m_http, std::move(request));
}

QCoro::Task<ApiServices::Answer> ApiServices::postMultipart(MultipartForm form, QString url,
                                                            HttpHeaders headers) const
{
    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(url, QUrl::TolerantMode);
    request.path = request.url.path();
    request.headers = std::move(headers);
    // Must follow the move above, which replaces the whole header set.
    request.headers.set("Content-Type", form.contentType());
    request.body = form.body();
    return send(m_http, std::move(request));
}

}  // namespace vorna
