#pragma once

#include "inspector_record.h"

#include <QObject>

#include <deque>

namespace vorna {

struct HttpRequest;
struct HttpResponse;

// The inspector's log of calls: masked records, newest last, at most kCapacity of them
// (the oldest are dropped).
class HttpInspector final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::size_t kCapacity = 500;
    // Longer bodies are cut, after masking.
    static constexpr qsizetype kBodyLimit = 64 * 1024;

    explicit HttpInspector(QObject *parent = nullptr);

    // Masks the call and keeps it.
    void record(const HttpRequest &request, const HttpResponse &response, qint64 durationMs);
    void log(const QString &line);
    void clear();

    const std::deque<InspectorRecord> &records() const { return m_records; }

Q_SIGNALS:
    void added(const vorna::InspectorRecord &record);
    void cleared();

private:
    void keep(InspectorRecord record);

    std::deque<InspectorRecord> m_records;
};

}  // namespace vorna
