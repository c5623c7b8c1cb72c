/*
 * Drives a pipeline of hand-made interceptors over an echoing transport, then checks header
 * handling on its own. Interceptors and transport append to one trace that the test owns, so each
 * test declares it before the pipeline whose parts refer to it. Names collect in X-Seen on the way
 * in, and each interceptor that passes an answer back adds one to its status, so the trace and the
 * final status together show who ran and in what order.
 */
#include "core/network/http_pipeline.h"

#include "run_task.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace vorna;

// Notes what it sees on the way in and out; answers itself when asked to.
class Tracing final : public HttpInterceptor
{
public:
    Tracing(QString name, QStringList &trace, bool answers = false)
        : m_name(std::move(name))
        , m_trace(trace)
        , m_answers(answers)
    {}

    QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpHandler &next) override
    {
        m_trace << m_name + QStringLiteral(" in ") +
                       QString::fromLatin1(request.headers.value("X-Seen"));
        // The trace line is written before the own name is added, so "b" notes only "a", while the
        // transport notes "ab".
        request.headers.set("X-Seen", request.headers.value("X-Seen") + m_name.toLatin1());
        // Answering here skips both the next handler and the increment below, so the 203 goes back
        // as it is and no "out" line appears.
        if (m_answers) {
            HttpResponse own;
            own.status = 203;
            co_return own;
        }
        HttpResponse response = co_await next.send(std::move(request));
        m_trace << m_name + QStringLiteral(" out ") + QString::number(response.status);
        // Raised after tracing: the transport's 200 is noted as 200 by "b" and as 201 by "a", and
        // the caller gets 202.
        response.status += 1;
        co_return response;
    }

private:
    QString m_name;
    QStringList &m_trace;
    bool m_answers;
};

class EchoTransport final : public HttpHandler
{
public:
    explicit EchoTransport(QStringList &trace)
        : m_trace(trace)
    {}

    QCoro::Task<HttpResponse> send(HttpRequest request) override
    {
        m_trace << QStringLiteral("transport ") +
                       QString::fromLatin1(request.headers.value("x-seen"));
        HttpResponse response;
        response.status = 200;
        co_return response;
    }

private:
    QStringList &m_trace;
};

TEST(HttpPipeline, InterceptorsSeeTheRequestInOrderAndTheAnswerInReverse)
{
    QStringList trace;
    HttpPipeline pipeline(
        {std::make_shared<Tracing>("a", trace), std::make_shared<Tracing>("b", trace)},
        std::make_shared<EchoTransport>(trace));
    const HttpResponse response = test::runTask(pipeline.send(HttpRequest{}));
    EXPECT_EQ(trace, (QStringList{"a in ", "b in a", "transport ab", "b out 200", "a out 201"}));
    EXPECT_EQ(response.status, 202);
}

TEST(HttpPipeline, AnInterceptorCanAnswerWithoutTheRestOfTheChain)
{
    QStringList trace;
    HttpPipeline pipeline({std::make_shared<Tracing>("a", trace),
                           std::make_shared<Tracing>("b", trace, true),
                           std::make_shared<Tracing>("c", trace)},
                          std::make_shared<EchoTransport>(trace));
    const HttpResponse response = test::runTask(pipeline.send(HttpRequest{}));
    // Neither "c" nor the transport leaves a line, and only "a" raises the 203 from "b", which
    // makes 204.
    EXPECT_EQ(trace, (QStringList{"a in ", "b in a", "a out 203"}));
    EXPECT_EQ(response.status, 204);
}

TEST(HttpHeaders, NamesIgnoreCaseAndSetReplacesEveryCopy)
{
    HttpHeaders headers({{"Accept", "a"}, {"ACCEPT", "b"}, {"Host", "h"}});
    // Of two copies that differ only in case, the later one is read.
    EXPECT_EQ(headers.value("accept"), "b");
    headers.set("accept", "c");
    // Both Accept copies give way to a single one placed behind Host, hence two entries with Host
    // first.
    ASSERT_EQ(headers.entries().size(), 2);
    EXPECT_EQ(headers.entries().at(0).name, "Host");
    EXPECT_EQ(headers.value("Accept"), "c");
    headers.remove("HOST");
    EXPECT_FALSE(headers.contains("host"));
    EXPECT_TRUE(headers.value("missing").isEmpty());
}

}  // namespace
