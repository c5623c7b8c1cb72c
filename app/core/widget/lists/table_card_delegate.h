#pragma once

#include "card_list_delegate.h"
#include "table_column.h"

#include <vector>

namespace vorna {

// Paints each row of a table as a card: the first column's text as its title, every other
// column as its heading over its value, and the row's actions as text buttons along its foot.
class TableCardDelegate final : public CardListDelegate
{
public:
    TableCardDelegate(std::vector<TableColumn> columns, std::vector<TableRowAction> actions,
                      TextScale textScale, QAbstractItemView *view);

    const std::vector<TableColumn> &columns() const { return m_columns; }
    // The headings change: every card is measured again.
    void setColumns(std::vector<TableColumn> columns);

protected:
    std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                          qreal scale) const override;
    void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout, qreal scale) const override;

private:
    std::vector<TableColumn> m_columns;
    std::vector<TableRowAction> m_actions;
};

}  // namespace vorna
