#pragma once

#include "near_end_trigger.h"
#include "table_column.h"

#include <QTableView>

#include <optional>
#include <vector>

namespace vorna {

// A painted table of a paged list's rows (a RowListModel with columns): uniform rows that
// take their height from the text scale, whole-row selection that the arrows, Page Up/Down,
// Home and End move, Enter or a click opening the row, headings that ask for a sort where
// their column sorts, and the next page asked for near the end (NearEndTrigger). On the
// accessibility tree it is a table with its rows and cells.
class VornaTableView final : public QTableView
{
    Q_OBJECT

public:
    explicit VornaTableView(QWidget *parent = nullptr);
    ~VornaTableView() override;

    void setModel(QAbstractItemModel *model) override;
    void setColumns(std::vector<TableColumn> columns);
    const std::vector<TableColumn> &columns() const { return m_columns; }
    // Shows the sort in force on its heading; none: no column is sorted.
    void setSortIndicator(std::optional<int> column, Qt::SortOrder order);
    std::optional<int> sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    void setOnLoadMore(std::function<void()> onLoadMore);
    // While a page loads the view asks for no other.
    void setPaging(bool loading);
    // The provided media settings' text scale unless the screen sets one.
    void setTextScale(qreal scale);
    qreal textScale() const;
    int rowHeightForScale() const;
    int distanceToEnd() const;

signals:
    void rowActivated(int row);
    // A heading of a sortable column was clicked: the screen reads the list in this order.
    void sortRequested(int column, Qt::SortOrder order);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void checkNearEnd();
    void layOutColumns();
    // The widest text of column's cells as they draw it.
    int widestCell(int column) const;
    void applyScale();
    void headingClicked(int column);

    std::vector<TableColumn> m_columns;
    std::optional<int> m_sortColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    NearEndTrigger m_nearEnd;
    bool m_loading = false;
    std::optional<qreal> m_textScale;
    // The scale the rows and headings were last sized for.
    qreal m_appliedScale = 0;
    // The viewport's width the columns were last laid out for.
    int m_laidOutWidth = -1;
    std::vector<QMetaObject::Connection> m_modelConnections;
};

}  // namespace vorna
