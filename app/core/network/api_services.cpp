#include "api_services.h"

#include "answer_body.h"
#include "api_exception.h"
#include "client_info.h"
#include "debug_interceptors.h"
#include "http_pipeline.h"
#include "legacy_auth_interceptor.h"
#include "network_transport.h"

#include "core/network_inspector/network_inspector.h"

#include <nlohmann/json.hpp>

namespace vorna {

using Json = nlohmann::ordered_json;

Json ApiServices::Answer::data() const
{
    return decodeAnswerBody(body);
}

std::shared_ptr<HttpHandler> ApiServices::client()
{
    if (NetworkInspector::enabledAtLaunch())
        return NetworkInspector::sharedLegacyClient();
    HttpPipeline::Interceptors interceptors;
    interceptors.push_back(std::make_shared<LegacyAuthInterceptor>());
    interceptors.push_back(std::make_shared<ClientInfoInterceptor>());
    for (const auto &extra : debugExtraInterceptors())
        interceptors.push_back(extra);
    // The main client's time limits: connect 15 s, send 15 s, receive 30 s.
    return std::make_shared<HttpPipeline>(std::move(interceptors),
                                          std::make_shared<NetworkTransport>());
}

QCoro::Task<ApiServices::Answer> ApiServices::get(QString url, QString params)
{
    HttpRequest request;
    request.method = "GET";
    request.url = QUrl(url + params, QUrl::TolerantMode);
    request.path = request.url.path();
    co_return co_await send(std::move(request));
}

QCoro::Task<ApiServices::Answer> ApiServices::post(Json data, QString url, HttpHeaders headers)
{
    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(url, QUrl::TolerantMode);
    request.path = request.url.path();
    request.headers = std::move(headers);
    request.body = data.is_null() ? QByteArray() : QByteArray::fromStdString(data.dump());
    co_return co_await send(std::move(request));
}

QCoro::Task<ApiServices::Answer> ApiServices::send(HttpRequest request)
{
    const std::shared_ptr<HttpHandler> http = client();
    const HttpResponse response = co_await http->send(std::move(request));
    if (!response.received())
        throw ApiException(0, QStringLiteral("networkError"), response.failure);
    co_return Answer{response.status, response.headers, response.body};
}

}  // namespace vorna
