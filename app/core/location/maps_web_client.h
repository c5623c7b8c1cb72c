#pragma once

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <stdexcept>

namespace vorna {

// A request to a Maps web service that got no answer; the text quotes the request's URL.
class MapsWebError final : public std::runtime_error
{
public:
    explicit MapsWebError(const QString &text);

    const QString &text() const { return m_text; }

private:
    QString m_text;
};

struct MapsWebAnswer
{
    int status = 0;
    QByteArray body;
};

// The plain HTTPS client of Google's Maps web services, apart from the platform's REST client:
// no application headers, no bearer token. A request may take 15 s to connect and 30 s
// between arrivals of data; past either, or without an answer, it fails with MapsWebError.
class MapsWebClient final
{
public:
    // Whether the network inspector, when on for this launch, records the exchange.
    enum class Inspected { no, yes };

    static QCoro::Task<MapsWebAnswer> get(QUrl url, Inspected inspected);
};

}  // namespace vorna
