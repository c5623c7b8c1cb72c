#pragma once

#include "core/navigation/core_routes.h"
#include "core/navigation/route.h"

#include <QString>

// The administrators' support and claim review pages. The inbox's own route,
// kAdminSupportRoute, is the shell's tab (core_routes.h).

namespace vorna {

// A conversation of the inbox: the thread and the title its page shows.
struct AdminSupportThreadArgs final
{
    QString threadId;
    QString title;
};

inline constexpr Route<AdminSupportThreadArgs> kAdminSupportThreadRoute{"/AdminSupportThreadPage"};
inline constexpr Route<> kAdminClaimsRoute{"/AdminClaimsPage"};
// The claim's id.
inline constexpr Route<QString> kAdminClaimDetailRoute{"/AdminClaimDetailPage"};

}  // namespace vorna
