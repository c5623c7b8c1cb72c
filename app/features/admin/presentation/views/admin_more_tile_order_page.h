#pragma once

#include "more_tile_order_routes.h"

#include <QWidget>

namespace vorna {

class MoreOrderList;

// One group's tiles with who sees each, put in order by dragging or with Ctrl+Up/Down. Once a
// tile moved, going back closes the page with the new order.
class AdminMoreTileOrderPage final : public QWidget
{
    Q_OBJECT

public:
    AdminMoreTileOrderPage(AdminMoreTileOrderArgs args, QWidget *parent);

    MoreOrderList *list() const { return m_list; }
    bool changed() const { return m_changed; }

private:
    void showTiles();

    std::vector<MoreTileSpec> m_tiles;
    MoreOrderList *m_list;
    bool m_changed = false;
};

}  // namespace vorna
