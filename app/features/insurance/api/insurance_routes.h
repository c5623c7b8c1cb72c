#pragma once

#include "core/navigation/route.h"

#include <QString>

#include <memory>

// The claim filing pages. They share one draft by reference; the checklist answers with the
// new claim's id, or nothing when the flow is left.

namespace vorna {

struct ClaimDraft;
using SharedClaimDraft = std::shared_ptr<ClaimDraft>;

inline constexpr Route<SharedClaimDraft, QString> kClaimChecklistRoute{"/ClaimChecklistPage"};
inline constexpr Route<SharedClaimDraft> kClaimProofRoute{"/ClaimProofPage"};
inline constexpr Route<SharedClaimDraft> kClaimDistributorRoute{"/ClaimDistributorPage"};

}  // namespace vorna
