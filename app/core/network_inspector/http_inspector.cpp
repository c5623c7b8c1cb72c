/*
 * Turns each exchange or log line into a masked record and keeps the newest ones for listeners. A
 * call is worked in two passes that share one mask: the first collects secrets part by part, the
 * second scrubs each part with all that was found. Both kinds of entry end in keep(), which trims
 * the log and announces the record.
 */
#include "http_inspector.h"

#include "secret_mask.h"

#include "core/network/http_message.h"
#include "core/utils/clock.h"

namespace vorna {

namespace {

// Counts UTF-16 units, not bytes: a text of 65,537 is cut to 65,536 and ends at 65,538 with the
// line break and ellipsis.
QString limited(QString text)
{
    if (text.size() <= HttpInspector::kBodyLimit)
        return text;
    text.truncate(HttpInspector::kBodyLimit);
    return text + QStringLiteral("\n…");
}

InspectorRecord::Headers scrubbed(InspectorRecord::Headers headers, const SecretMask &mask)
{
    for (auto &[name, value] : headers)
        value = mask.scrub(value);
    return headers;
}

}  // namespace

HttpInspector::HttpInspector(QObject *parent)
    : QObject(parent)
{}

void HttpInspector::record(const HttpRequest &request, const HttpResponse &response,
                           qint64 durationMs)
{
    // Every part is masked first, so that a secret found in one part is also removed from
    // the others by the scrub.
    SecretMask mask(request.url.path());
    InspectorRecord record;
    record.time = Clock::current().now();
    record.method = QString::fromLatin1(request.method);
    record.url = mask.url(request.url);
    record.requestHeaders = mask.headers(request.headers);
    record.requestBody =
        mask.body(request.body.value_or(QByteArray()), request.headers.value("Content-Type"));
    // Zero stands for a call without an answer; the list shows it as a dash.
    record.status = response.received() ? response.status : 0;
    record.responseHeaders = mask.headers(response.headers);
    record.responseBody = mask.body(response.body, response.headers.value("Content-Type"));

    record.url = mask.scrub(record.url);
    record.requestHeaders = scrubbed(std::move(record.requestHeaders), mask);
    // Scrubbed before it is cut: a secret split at the limit would no longer match.
    record.requestBody = limited(mask.scrub(record.requestBody));
    record.responseHeaders = scrubbed(std::move(record.responseHeaders), mask);
    record.responseBody = limited(mask.scrub(record.responseBody));
    record.failure = mask.scrub(response.failure);
    record.durationMs = durationMs;
    keep(std::move(record));
}

void HttpInspector::log(const QString &line)
{
    InspectorRecord record;
    record.time = Clock::current().now();
    record.logLine = SecretMask(QString()).scrub(line);
    keep(std::move(record));
}

void HttpInspector::clear()
{
    m_records.clear();
    Q_EMIT cleared();
}

void HttpInspector::keep(InspectorRecord record)
{
    m_records.push_back(std::move(record));
    while (m_records.size() > kCapacity)
        m_records.pop_front();
    // The reference points into the deque, so a listener that keeps the record must copy it.
    Q_EMIT added(m_records.back());
}

}  // namespace vorna
