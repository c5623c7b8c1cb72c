#include "qt_transport.h"

#include "tls_roots.h"

#include "core/utils/clock.h"

#include <vorna/engine/app_host.h>

#include <QCoro/QCoroNetworkReply>

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace vorna {

namespace {

// One connection pool for the process; made after the application object, kept to exit.
QNetworkAccessManager &network()
{
    static auto *manager = [] {
        trustExtraRoots(engine::assetBundlePath());
        return new QNetworkAccessManager;
    }();
    return *manager;
}

// Turns the reply's progress into the time limits; aborts the reply when one runs out.
class TimeLimits final
{
public:
    TimeLimits(QNetworkReply *reply, const TransportLimits &limits)
        : m_reply(reply)
        , m_limits(limits)
    {
        arm(m_limits.connect, QStringLiteral("connectionTimeout"));
        if (m_limits.total) {
            m_totalTimer = Clock::current().startTimer(*m_limits.total, [this] {
                m_totalTimer.reset();
                expire(QStringLiteral("timeout"));
            });
        }
        m_connections << QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                                          [this](qint64 sent, qint64) {
                                              if (sent > 0 && !m_sent)
                                                  arm(m_limits.send, QStringLiteral("sendTimeout"));
                                          });
        const auto waitingForAnswer = [this] {
            m_sent = true;
            arm(m_limits.receive, QStringLiteral("receiveTimeout"));
        };
        m_connections
            << QObject::connect(reply, &QNetworkReply::requestSent, reply, waitingForAnswer)
            << QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, waitingForAnswer)
            << QObject::connect(reply, &QNetworkReply::downloadProgress, reply, waitingForAnswer);
    }
    TimeLimits(const TimeLimits &) = delete;
    TimeLimits &operator=(const TimeLimits &) = delete;
    ~TimeLimits() { cancel(); }

    // The kind of limit that ran out, or empty.
    const QString &expired() const { return m_expired; }

    // The reply outlives the limits (it is deleted later) and may still signal.
    void cancel()
    {
        for (const QMetaObject::Connection &connection : std::as_const(m_connections))
            QObject::disconnect(connection);
        m_connections.clear();
        cancelPhase();
        if (m_totalTimer)
            Clock::current().cancelTimer(*m_totalTimer);
        m_totalTimer.reset();
    }

private:
    void cancelPhase()
    {
        if (m_timer)
            Clock::current().cancelTimer(*m_timer);
        m_timer.reset();
    }

    void arm(std::chrono::milliseconds limit, QString kind)
    {
        cancelPhase();
        m_timer = Clock::current().startTimer(limit, [this, kind] {
            m_timer.reset();
            expire(kind);
        });
    }

    void expire(const QString &kind)
    {
        if (m_expired.isEmpty())
            m_expired = kind;
        m_reply->abort();
    }

    QNetworkReply *m_reply;
    TransportLimits m_limits;
    std::optional<Clock::TimerId> m_timer;
    std::optional<Clock::TimerId> m_totalTimer;
    QString m_expired;
    bool m_sent = false;
    QList<QMetaObject::Connection> m_connections;
};

// A request body that can be read once: Qt resends a request whose connection dropped
// before the answer, and a write must not reach the server twice unasked.
class OneShotBody final : public QIODevice
{
public:
    explicit OneShotBody(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override
    {
        return m_bytes.size() - m_read + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, qint64(m_bytes.size()) - m_read);
        std::memcpy(data, m_bytes.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

bool mayResend(const QByteArray &method)
{
    return method == "GET" || method == "HEAD";
}

QNetworkReply *start(QNetworkRequest outgoing, const HttpRequest &request)
{
    // As its own operation: sent as a custom verb, Qt would wait for the body that a HEAD
    // answer announces but never carries.
    if (request.method == "HEAD")
        return network().head(outgoing);
    if (mayResend(request.method)) {
        return request.body ? network().sendCustomRequest(outgoing, request.method, *request.body)
                            : network().sendCustomRequest(outgoing, request.method);
    }
    const QByteArray body = request.body.value_or(QByteArray());
    outgoing.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    // Streamed as it stands, not copied into a buffer Qt could send again.
    outgoing.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *device = new OneShotBody(body);
    QNetworkReply *reply = network().sendCustomRequest(outgoing, request.method, device);
    device->setParent(reply);
    return reply;
}

// Errors that mean the answer did not arrive whole, even when its status line did: a
// connection closed before the announced length, a broken or refused connection, a
// failed resend.
bool lostInTransport(QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::NoError)
        return false;
    return error < QNetworkReply::ContentAccessDenied ||
           error == QNetworkReply::ContentReSendError ||
           error == QNetworkReply::ProtocolUnknownError || error == QNetworkReply::ProtocolFailure;
}

QString failureOf(const QNetworkReply &reply)
{
    if (!reply.errorString().isEmpty())
        return reply.errorString();
    return QString::fromLatin1(
        QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply.error()));
}

}  // namespace

QCoro::Task<HttpResponse> sendOverQtNetwork(HttpRequest request, TransportLimits transportLimits)
{
    QNetworkRequest outgoing(request.url);
    outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::ManualRedirectPolicy);
    for (const HttpHeader &header : request.headers.entries())
        outgoing.setRawHeader(header.name, header.value);
    QNetworkReply *reply = start(std::move(outgoing), request);
    for (const QPointer<QObject> &cancelOn : std::as_const(request.cancelOn))
        QObject::connect(cancelOn, &QObject::destroyed, reply, &QNetworkReply::abort);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(
        reply, [](QNetworkReply *r) { r->deleteLater(); });
    QString expired;
    {
        TimeLimits limits(reply, transportLimits);
        co_await reply;
        limits.cancel();
        expired = limits.expired();
    }
    if (!expired.isEmpty())
        co_return HttpResponse::failed(expired);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || lostInTransport(reply->error()))
        co_return HttpResponse::failed(failureOf(*reply));
    HttpResponse response;
    response.status = status.toInt();
    QList<HttpHeader> headers;
    for (const auto &[name, value] : reply->rawHeaderPairs())
        headers.append({name, value});
    response.headers = HttpHeaders(std::move(headers));
    response.body = reply->readAll();
    co_return response;
}

}  // namespace vorna
