#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <utility>

namespace vorna {

// One recorded call (or a log line) as the inspector keeps and shows it. Every text is
// already masked: no token, code, password or key reaches a record.
struct InspectorRecord final
{
    using Headers = QList<std::pair<QString, QString>>;

    QDateTime time;
    // A line written into the log (the start line); the call fields are then empty.
    QString logLine;

    QString method;
    QString url;
    Headers requestHeaders;
    QString requestBody;

    // 0 when no answer arrived; failure then says why.
    int status = 0;
    Headers responseHeaders;
    QString responseBody;
    QString failure;
    qint64 durationMs = 0;

    bool isLog() const { return !logLine.isEmpty(); }
    bool operator==(const InspectorRecord &) const = default;
};

}  // namespace vorna
