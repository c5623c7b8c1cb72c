#include "maps_web_client.h"

#include "core/utils/clock.h"

#include <QCoro/QCoroNetworkReply>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <chrono>
#include <memory>
#include <optional>

namespace vorna {

namespace {

constexpr std::chrono::milliseconds kConnectTimeout{15'000};
constexpr std::chrono::milliseconds kReceiveTimeout{30'000};

// Made after the application object, kept to exit.
QNetworkAccessManager &network()
{
    static auto *manager = new QNetworkAccessManager;
    return *manager;
}

// Aborts the reply when connecting or waiting for the next data takes too long.
class ReplyTimeLimits final
{
public:
    explicit ReplyTimeLimits(QNetworkReply *reply)
        : m_reply(reply)
    {
        arm(kConnectTimeout, QStringLiteral("Connection timed out"));
        const auto receiving = [this] {
            arm(kReceiveTimeout, QStringLiteral("Receive timed out"));
        };
        QObject::connect(reply, &QNetworkReply::requestSent, reply, receiving);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, receiving);
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, receiving);
    }
    ReplyTimeLimits(const ReplyTimeLimits &) = delete;
    ReplyTimeLimits &operator=(const ReplyTimeLimits &) = delete;
    ~ReplyTimeLimits() { cancel(); }

    const QString &expired() const { return m_expired; }

    void cancel()
    {
        if (m_timer)
            Clock::current().cancelTimer(*m_timer);
        m_timer.reset();
    }

private:
    void arm(std::chrono::milliseconds limit, QString reason)
    {
        cancel();
        m_timer = Clock::current().startTimer(limit, [this, reason] {
            m_timer.reset();
            m_expired = reason;
            m_reply->abort();
        });
    }

    QNetworkReply *m_reply;
    std::optional<Clock::TimerId> m_timer;
    QString m_expired;
};

}  // namespace

MapsWebError::MapsWebError(const QString &text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{}

QCoro::Task<MapsWebAnswer> MapsWebClient::get(QUrl url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        throw MapsWebError(QStringLiteral("The Google Maps host is not configured, uri=") +
                           url.toString());
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    QNetworkReply *reply = network().get(request);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(
        reply, [](QNetworkReply *r) { r->deleteLater(); });
    QString expired;
    {
        ReplyTimeLimits limits(reply);
        co_await reply;
        limits.cancel();
        expired = limits.expired();
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!expired.isEmpty())
        throw MapsWebError(expired + QStringLiteral(", uri=") + url.toString());
    if (!status.isValid())
        throw MapsWebError(reply->errorString() + QStringLiteral(", uri=") + url.toString());
    MapsWebAnswer answer;
    answer.status = status.toInt();
    answer.body = reply->readAll();
    co_return answer;
}

}  // namespace vorna
