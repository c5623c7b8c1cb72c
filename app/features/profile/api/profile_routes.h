#pragma once

#include "core/navigation/route.h"

#include <QString>

#include <optional>

// The contact change pages; each answers with the changed address or number.

namespace vorna {

inline constexpr Route<std::optional<QString>, QString> kEmailChangeRoute{"/EmailChangePage"};
inline constexpr Route<NoExtra, QString> kPhoneChangeRoute{"/PhoneChangePage"};

}  // namespace vorna
