/*
 * Times each call around the awaited send and hands the request, the response and the elapsed
 * milliseconds to the inspector.
 */
#include "network_inspector_recorder.h"

#include "http_inspector.h"

#include "core/utils/clock.h"

namespace vorna {

NetworkInspectorRecorder::NetworkInspectorRecorder(HttpInspector *inspector)
    : m_inspector(inspector)
{}

QCoro::Task<HttpResponse> NetworkInspectorRecorder::intercept(HttpRequest request,
                                                              HttpHandler &next)
{
    // Copied first, because the request itself is moved into send().
    const HttpRequest sent = request;
    const qint64 started = Clock::current().monotonicMs();
    HttpResponse response = co_await next.send(std::move(request));
    // Null if the inspector was destroyed while the answer was awaited.
    if (m_inspector)
        m_inspector->record(sent, response, Clock::current().monotonicMs() - started);
    co_return response;
}

}  // namespace vorna
