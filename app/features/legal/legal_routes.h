#pragma once

#include "features/legal/legal_account_hooks.h"

namespace vorna {

class RouteTable;

// "/LegalAcceptancePage", whose extra may be the account document of a sign-in
// (MeResponseModel), "/LegalPage" (from the settings) and "/LegalDocumentDetailPage", whose extra
// must be the document to read (LegalDocumentModel). hooks: the acceptance page's logout and
// account deletion.
void addLegalRoutes(RouteTable &routes, LegalAccountHooks hooks);

}  // namespace vorna
