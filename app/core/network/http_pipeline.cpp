/*
 * Walks a request down the interceptors by recursion: each Stage hands it to the interceptor at
 * its index, along with a Stage for the next index, and the one past the end calls the transport.
 */
#include "http_pipeline.h"

namespace vorna {

// The rest of the chain as seen from the interceptor before it.
class HttpPipeline::Stage final : public HttpHandler
{
public:
    Stage(const HttpPipeline &pipeline, std::size_t index)
        : m_pipeline(pipeline)
        , m_index(index)
    {}

    QCoro::Task<HttpResponse> send(HttpRequest request) override
    {
        if (m_index == m_pipeline.m_interceptors.size())
            co_return co_await m_pipeline.m_transport->send(std::move(request));
        // Lives in this coroutine's frame, so the interceptor may use it across suspensions, but
        // not after its own task has ended.
        Stage next(m_pipeline, m_index + 1);
        co_return co_await m_pipeline.m_interceptors[m_index]->intercept(std::move(request), next);
    }

private:
    // Held by reference, so the pipeline has to outlive every request in flight.
    const HttpPipeline &m_pipeline;
    std::size_t m_index;
};

HttpPipeline::HttpPipeline(Interceptors interceptors, std::shared_ptr<HttpHandler> transport)
    : m_interceptors(std::move(interceptors))
    , m_transport(std::move(transport))
{}

QCoro::Task<HttpResponse> HttpPipeline::send(HttpRequest request)
{
    Stage first(*this, 0);
    co_return co_await first.send(std::move(request));
}

}  // namespace vorna
