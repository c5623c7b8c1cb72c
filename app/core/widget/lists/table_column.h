#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vorna {

// One column of a table: its heading, its share of the width, whether the screen sorts by
// it (a click on its heading asks for the sort), and how its cells align.
struct TableColumn final
{
    QString title{};
    int stretch = 1;
    // The least width of the column at text scale 1, grown with the text; a table whose
    // columns need more than its width scrolls sideways. 0: its share alone.
    int minimumWidth = 0;
    // Its cells' texts are never cut (a date, a phone number, an amount): the least width
    // also holds the widest of them as the table draws it, in the rows it holds.
    bool whole = false;
    bool sortable = false;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The columns' titles in order, as a rows model's headings.
inline QStringList tableHeadings(const std::vector<TableColumn> &columns)
{
    QStringList headings;
    for (const TableColumn &column : columns)
        headings.append(column.title);
    return headings;
}

// What a user can do with one row besides opening it; run gets the row's number.
struct TableRowAction final
{
    QString label{};
    std::function<void(int row)> run{};
};

}  // namespace vorna
