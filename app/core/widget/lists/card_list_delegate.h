#pragma once

#include "table_column.h"

#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <utility>
#include <vector>

namespace vorna {

// Paints each row of a list as a card: the first column's text as its title, every other
// column as its heading over its value, and the row's actions as text buttons along its
// foot. The layout of a row (its lines, its height and where its actions sit) is measured
// once for a width and text scale and kept until the rows are replaced; a click on an
// action's place runs that action, anywhere else leaves it to the view (opening the row).
class CardListDelegate final : public QStyledItemDelegate
{
public:
    using TextScale = std::function<qreal()>;

    CardListDelegate(std::vector<TableColumn> columns, std::vector<TableRowAction> actions,
                     TextScale textScale, QWidget *view);

    // Where the layout is kept: its resets clear it. The delegate does not own it.
    void setRowsModel(QAbstractItemModel *rows);
    // The action at pos inside a card of width at textScale, or -1.
    int actionAt(const QModelIndex &index, int width, const QPoint &pos) const;
    // Whether the last click ran an action, so that the view's click opens nothing; clears it.
    bool takeClick() { return std::exchange(m_clickTaken, false); }
    // How many rows have a measured layout (for tests).
    int measuredRows() const { return int(m_layouts.size()); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    struct Line
    {
        QRect box;
        QString text;
        enum class Kind { title, heading, value } kind;
    };
    struct Layout
    {
        int height = 0;
        std::vector<Line> lines;
        std::vector<QRect> actions;  // in action order
    };

    const Layout &layoutFor(const QModelIndex &index, int width) const;
    int rowOf(const QModelIndex &index) const;

    std::vector<TableColumn> m_columns;
    std::vector<TableRowAction> m_actions;
    TextScale m_textScale;
    QWidget *m_view;
    QPointer<QAbstractItemModel> m_rows;
    mutable QHash<int, Layout> m_layouts;
    mutable int m_measuredWidth = -1;
    mutable qreal m_measuredScale = 0;
    bool m_clickTaken = false;
};

}  // namespace vorna
