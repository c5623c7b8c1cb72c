#pragma once

#include "core/navigation/route.h"

// The dealer's business pages that other pages open; the home tab's route is the shell's
// (core_routes.h).

namespace vorna {

inline constexpr Route<> kProductsRoute{"/ProductsPage"};
inline constexpr Route<> kDealerAnalyticsRoute{"/DealerAnalyticsPage"};
inline constexpr Route<> kCompanyDetailsEditRoute{"/CompanyDetailsEditPage"};
inline constexpr Route<> kCompanyDetailsRoute{"/CompanyDetailsPage"};
// The platform's invoices to the dealer, opened from the More page.
inline constexpr Route<> kVornaInvoicesRoute{"/VornaInvoicesPage"};

}  // namespace vorna
