/*
 * Mirrors the inspector's log for a view, with the newest record at row 0, the reverse of the
 * inspector's own order. The model holds its own copies: it fills them once at the start, then
 * follows the inspector's signals, adding at the top or reloading the whole list.
 */
#include "inspector_call_model.h"

#include "http_inspector.h"

namespace vorna {

InspectorCallModel::InspectorCallModel(HttpInspector &inspector, QObject *parent)
    : QAbstractListModel(parent)
    , m_inspector(inspector)
{
    reset();
    connect(&inspector, &HttpInspector::added, this, &InspectorCallModel::add);
    connect(&inspector, &HttpInspector::cleared, this, &InspectorCallModel::reset);
}

int InspectorCallModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

QVariant InspectorCallModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    return summaryOf(recordAt(index.row()));
}

const InspectorRecord &InspectorCallModel::recordAt(int row) const
{
    return m_records.at(static_cast<std::size_t>(row));
}

QString InspectorCallModel::summaryOf(const InspectorRecord &record)
{
    if (record.isLog())
        return record.logLine;
    const QString status = record.status > 0 ? QString::number(record.status) : QStringLiteral("—");
    return record.method + u' ' + status + u' ' + record.url;
}

void InspectorCallModel::add(const InspectorRecord &record)
{
    beginInsertRows({}, 0, 0);
    m_records.push_front(record);
    endInsertRows();
    // The inspector drops its oldest records without a signal, so the model trims itself by the
    // same capacity: at 501 rows extra is 1, and row 500, the last, goes.
    const int extra = rowCount() - static_cast<int>(HttpInspector::kCapacity);
    if (extra > 0) {
        beginRemoveRows({}, rowCount() - extra, rowCount() - 1);
        m_records.resize(HttpInspector::kCapacity);
        endRemoveRows();
    }
}

void InspectorCallModel::reset()
{
    beginResetModel();
    // Read backwards, because the inspector keeps its newest record at the end.
    m_records.assign(m_inspector.records().rbegin(), m_inspector.records().rend());
    endResetModel();
}

}  // namespace vorna
