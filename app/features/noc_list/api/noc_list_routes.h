#pragma once

#include "core/navigation/route.h"

// The dealer's gas-buyers record with its exports and the marks printed on it.

namespace vorna {

inline constexpr Route<> kNocListRoute{"/NocListPage"};
// The business details editor, which the record's address notice opens.
inline constexpr Route<> kNocBusinessDetailsRoute{"/CompanyDetailsEditPage"};

}  // namespace vorna
