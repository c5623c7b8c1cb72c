#pragma once

#include "build_paged_list.h"
#include "paged_table.h"
#include "vorna_table_view.h"

namespace vorna {

// What buildPagedTable made: the widget to place, the table inside it and its rows.
template <typename Item> struct PagedTableParts
{
    ReadStateView *widget = nullptr;
    PagedTable *table = nullptr;
    RowListModel<Item> *rows = nullptr;
};

template <typename Item> struct PagedTableArgs
{
    PagedTable::Args table{};
    typename RowListModel<Item>::CellText cellText{};
    // A row as a whole, for a card on the accessibility tree.
    typename RowListModel<Item>::RowText rowText{};
    std::function<void(const Item &)> onOpen{};
    // A sortable heading was clicked: the screen loads the list in that order (load(query)).
    std::function<void(int column, Qt::SortOrder order)> onSort{};
};

// A paged list holder as a table (cards below PagedTable::kCardsBelow): the read states of
// buildPagedList (placeholder bones, the error card with Retry, an error snack when a
// further page fails, pull to refresh), the empty view when the list loaded without rows,
// and the next page asked for near the end of the rows. The screen calls load() itself.
template <typename Item, typename Repository, typename Query>
PagedTableParts<Item> buildPagedTable(PagedListCubit<Item, Repository, Query> &holder,
                                      PagedTableArgs<Item> args)
{
    PagedTableParts<Item> parts;
    auto *rows = new RowListModel<Item>(std::move(args.rowText));
    rows->setColumns(tableHeadings(args.table.columns), std::move(args.cellText));
    parts.rows = rows;
    parts.table = new PagedTable(std::move(args.table), rows);
    rows->setParent(parts.table);
    QObject::connect(parts.table, &PagedTable::rowActivated, parts.table,
                     [rows, onOpen = std::move(args.onOpen)](int row) {
                         if (onOpen && row >= 0 && row < rows->rowCount())
                             onOpen(rows->at(row));
                     });
    QObject::connect(
        parts.table, &PagedTable::sortRequested, parts.table,
        [table = parts.table, onSort = std::move(args.onSort)](int column, Qt::SortOrder order) {
            table->table()->setSortIndicator(column, order);
            if (onSort)
                onSort(column, order);
        });
    parts.widget = detail::showPagedReadStates(holder, parts.table, rows);
    return parts;
}

}  // namespace vorna
