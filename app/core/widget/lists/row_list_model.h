#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <algorithm>
#include <concepts>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace vorna {

// The rows of a painted list over a vector of any row type; a screen's delegate reads its
// row with rowAt(), through any proxy the view puts in between (the paged list's footer).
// A new list replaces the rows (a model reset); a further page is appended (rows
// inserted), so that the view keeps its scroll position. With columns (a table) each cell
// shows cellText of its row and column; a list view shows the first.
template <typename Row> class RowListModel final : public QAbstractTableModel
{
public:
    // Carry the model and the row number through proxies, for rowAt().
    static constexpr int kModelRole = Qt::UserRole + 0x7E00;
    static constexpr int kRowRole = Qt::UserRole + 0x7E01;

    // The text of a row for screen readers and keyboard search.
    using RowText = std::function<QString(const Row &)>;
    // The text of one cell of a table.
    using CellText = std::function<QString(const Row &, int column)>;

    explicit RowListModel(RowText rowText = {}, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_rowText(std::move(rowText))
    {}

    // Columns under headings (at least one) whose cells read cellText.
    void setColumns(QStringList headings, CellText cellText)
    {
        beginResetModel();
        m_columns = qMax(1, int(headings.size()));
        m_headings = std::move(headings);
        m_cellText = std::move(cellText);
        endResetModel();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < m_headings.size())
            return m_headings.at(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    // The row an index of this model, or of a proxy over it, stands for; null for any
    // other index (the footer, another model's rows).
    static const Row *rowAt(const QModelIndex &index)
    {
        const auto *model =
            dynamic_cast<const RowListModel *>(index.data(kModelRole).value<QObject *>());
        if (!model)
            return nullptr;
        const int row = index.data(kRowRole).toInt();
        return &model->m_rows[std::size_t(row)];
    }

    const std::vector<Row> &rows() const { return m_rows; }
    const Row &at(int row) const { return m_rows[std::size_t(row)]; }

    void replaceAll(std::vector<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }

    void appendPage(std::vector<Row> page)
    {
        if (page.empty())
            return;
        const int first = int(m_rows.size());
        beginInsertRows({}, first, first + int(page.size()) - 1);
        m_rows.insert(m_rows.end(), std::make_move_iterator(page.begin()),
                      std::make_move_iterator(page.end()));
        endInsertRows();
    }

    // Shows rows as a holder publishes them: nothing when they are the rows shown, the
    // tail appended when they continue them (the next page), otherwise a replacement.
    void showRows(const std::vector<Row> &rows) requires std::equality_comparable<Row>
    {
        if (rows == m_rows)
            return;
        if (rows.size() > m_rows.size() && std::equal(m_rows.begin(), m_rows.end(), rows.begin())) {
            appendPage(std::vector<Row>(rows.begin() + std::ptrdiff_t(m_rows.size()), rows.end()));
            return;
        }
        replaceAll(rows);
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    // A list's row by its number alone, as a list model offers it.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override
    {
        return QAbstractTableModel::index(row, column, parent);
    }

    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        switch (role) {
        case kModelRole:
            return QVariant::fromValue(static_cast<QObject *>(const_cast<RowListModel *>(this)));
        case kRowRole:
            return index.row();
        case Qt::DisplayRole:
            if (m_cellText)
                return m_cellText(at(index.row()), index.column());
            return m_rowText ? QVariant(m_rowText(at(index.row()))) : QVariant();
        case Qt::AccessibleTextRole:
            // A list's item is the whole row; a table's cell is its own text.
            if (m_cellText && (index.column() > 0 || !m_rowText))
                return m_cellText(at(index.row()), index.column());
            return m_rowText ? QVariant(m_rowText(at(index.row()))) : QVariant();
        default:
            return {};
        }
    }

private:
    std::vector<Row> m_rows;
    RowText m_rowText;
    CellText m_cellText;
    QStringList m_headings;
    int m_columns = 1;
};

}  // namespace vorna
