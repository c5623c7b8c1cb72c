#pragma once

#include "features/admin_console/api/admin_loyalty_models.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// Everything the loyalty page shows of the platform: the grant history read so far and the
// merchants a bulk grant can address.
struct AdminLoyaltyState final
{
    std::vector<AdminLoyaltyGrantRow> grants{};  // in the order received, each id once
    bool grantsLoading = true;                   // the first page is being read
    std::optional<QString> grantsError{};        // of the last failed first-page read
    qint64 page = 1;                             // the page the server named last
    bool hasMore = false;
    bool loadingMore = false;
    std::optional<AdminLoyaltyMerchantsModel> merchants{};
    std::optional<QString> merchantsError{};

    bool operator==(const AdminLoyaltyState &) const = default;
};

}  // namespace vorna
