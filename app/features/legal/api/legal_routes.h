#pragma once

#include "core/navigation/route.h"

#include <optional>

// The legal pages: the acceptance gate (the account document of a sign-in, if any), the
// settings' legal page and a document's detail.

namespace vorna {

struct LegalDocumentModel;
struct MeResponseModel;

inline constexpr Route<std::optional<MeResponseModel>> kLegalAcceptanceRoute{
    "/LegalAcceptancePage"};
inline constexpr Route<> kLegalRoute{"/LegalPage"};
inline constexpr Route<LegalDocumentModel> kLegalDocumentDetailRoute{"/LegalDocumentDetailPage"};

}  // namespace vorna
