#pragma once

#include "core/navigation/route.h"
#include "core/navigation/shell_hooks.h"

#include <QStringList>

#include <vector>

// The order of one More group's tiles, a page of the More layout editor: it closes with the
// tiles' ids in their new order once one was moved, and with nothing otherwise.

namespace vorna {

struct AdminMoreTileOrderArgs final
{
    QString title;
    std::vector<MoreTileSpec> tiles;
};

inline constexpr Route<AdminMoreTileOrderArgs, QStringList> kAdminMoreTileOrderRoute{
    "/AdminMoreTileOrderPage"};

}  // namespace vorna
