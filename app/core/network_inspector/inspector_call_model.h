#pragma once

#include "inspector_record.h"

#include <QAbstractListModel>

#include <deque>

namespace vorna {

class HttpInspector;

// The inspector's records as a list, newest first; follows the inspector as it records.
class InspectorCallModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit InspectorCallModel(HttpInspector &inspector, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    // DisplayRole: the row's one-line summary (method, status, address, or the log line).
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const InspectorRecord &recordAt(int row) const;

    static QString summaryOf(const InspectorRecord &record);

private:
    void add(const InspectorRecord &record);
    void reset();

    HttpInspector &m_inspector;
    // Newest first.
    std::deque<InspectorRecord> m_records;
};

}  // namespace vorna
