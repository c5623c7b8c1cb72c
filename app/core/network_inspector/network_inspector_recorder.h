#pragma once

#include "core/network/http_interceptor.h"

#include <QPointer>

namespace vorna {

class HttpInspector;

// Hands every call that passes it, with its answer or failure, to the inspector.
class NetworkInspectorRecorder final : public HttpInterceptor
{
public:
    explicit NetworkInspectorRecorder(HttpInspector *inspector);

    QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpHandler &next) override;

private:
    QPointer<HttpInspector> m_inspector;
};

}  // namespace vorna
