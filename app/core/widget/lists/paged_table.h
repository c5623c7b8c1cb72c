#pragma once

#include "empty_data.h"
#include "paging_footer.h"
#include "row_list_model.h"
#include "table_column.h"

#include "core/widget/kit/kit_widget.h"

#include <functional>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QStackedLayout;

namespace vorna {

class PagedListView;
class TableCardDelegate;
class VornaTableView;

// A paged table that turns into a list of cards below a width: both show the same rows (a
// RowListModel with columns), page near their end, open a row on a click or Enter and offer
// the row's actions in a menu (a secondary click, the menu key); the cards carry the
// actions as buttons too. Loaded without rows it shows the empty view instead. The cards and
// the empty view are made when first shown or asked for.
class PagedTable final : public KitWidget
{
    Q_OBJECT

public:
    // Narrower than this, the rows are cards.
    static constexpr int kCardsBelow = 600;

    struct Args
    {
        std::vector<TableColumn> columns{};
        std::vector<TableRowAction> actions{};
        EmptyData::Args empty{};
        QString accessibleName{};
    };

    // rows: the rows of the table and the cards; the widget does not take ownership.
    PagedTable(Args args, QAbstractItemModel *rows, QWidget *parent = nullptr);
    ~PagedTable() override;

    VornaTableView *table() const { return m_table; }
    PagedListView *cards() const;
    TableCardDelegate *cardDelegate() const;
    bool showsCards() const;
    bool showsEmpty() const;

    const std::vector<TableColumn> &columns() const { return m_columns; }
    // New columns for the table's headings and the cards' (the titles in another language).
    void setColumns(std::vector<TableColumn> columns);
    void setOnLoadMore(std::function<void()> onLoadMore);
    void setFooterStatus(PagingFooterStatus status);
    void setEmpty(bool empty);
    // Opens the menu of row's actions at pos (in the view's viewport).
    void showRowMenu(int row, const QPoint &globalPos);

signals:
    void rowActivated(int row);
    void sortRequested(int column, Qt::SortOrder order);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void makeCards();
    // The cards ask for the next page only while they are on screen.
    void letCardsLoadMore();
    EmptyData *emptyView();
    void syncPage();

    std::vector<TableColumn> m_columns;
    std::vector<TableRowAction> m_actions;
    EmptyData::Args m_emptyArgs;
    QAbstractItemModel *m_rows;
    std::function<void()> m_onLoadMore;
    PagingFooterStatus m_footerStatus = PagingFooterStatus::idle;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_tablePage = nullptr;
    VornaTableView *m_table = nullptr;
    PagingFooter *m_tableFooter = nullptr;
    PagedListView *m_cards = nullptr;
    TableCardDelegate *m_cardDelegate = nullptr;
    EmptyData *m_empty = nullptr;
    bool m_isEmpty = false;
};

// Gives a table over rows its columns: the titles head the table, the cards' fields and the
// rows' columns on the accessibility tree; cellText fills the cells. A screen calls it again
// with the titles in the new language when the language changes.
template <typename Row>
void setTableColumns(PagedTable &table, RowListModel<Row> &rows, std::vector<TableColumn> columns,
                     typename RowListModel<Row>::CellText cellText)
{
    QStringList headings = tableHeadings(columns);
    table.setColumns(std::move(columns));
    // The reset of the rows measures the cards again under their new headings.
    rows.setColumns(std::move(headings), std::move(cellText));
}

}  // namespace vorna
