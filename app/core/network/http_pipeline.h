#pragma once

#include "http_interceptor.h"

#include <memory>
#include <vector>

namespace vorna {

// A client: its interceptors in order (the first sees the request first and the answer
// last), then the transport.
class HttpPipeline final : public HttpHandler
{
public:
    using Interceptors = std::vector<std::shared_ptr<HttpInterceptor>>;

    HttpPipeline(Interceptors interceptors, std::shared_ptr<HttpHandler> transport);

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    class Stage;

    Interceptors m_interceptors;
    std::shared_ptr<HttpHandler> m_transport;
};

}  // namespace vorna
