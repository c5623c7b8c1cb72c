#pragma once

#include "core/navigation/route.h"

// The administrators' audit log.

namespace vorna {

inline constexpr Route<> kAuditLogRoute{"/AuditLogPage"};

}  // namespace vorna
