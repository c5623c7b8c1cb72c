/*
 * Ties the legal routes to the pages they build. Each opening of the acceptance page or the
 * settings' page gets a new LegalCubit whose load has already been started, while the detail page
 * works from the document handed to it.
 */
#include "legal_routes.h"

#include "features/legal/presentation/legal_acceptance_page.h"
#include "features/legal/presentation/legal_cubit.h"
#include "features/legal/presentation/legal_document_detail_page.h"
#include "features/legal/presentation/legal_page.h"

#include "core/navigation/route_table.h"
#include "features/legal/api/legal_routes.h"

namespace vorna {

namespace {

std::unique_ptr<LegalCubit> loadingLegalCubit()
{
    auto cubit = std::make_unique<LegalCubit>(LegalRepository());
    cubit->load();
    return cubit;
}

}  // namespace

void addLegalRoutes(RouteTable &routes, LegalAccountHooks hooks)
{
    // hooks is captured by copy because the builder can run after addLegalRoutes() has returned;
    // each page gets its own copy.
    routes.add(kLegalAcceptanceRoute,
               [hooks](const std::optional<MeResponseModel> &me, QWidget *parent) {
                   return new LegalAcceptancePage(me, loadingLegalCubit(), hooks, parent);
               });
    routes.add(kLegalRoute,
               [](QWidget *parent) { return new LegalPage(loadingLegalCubit(), parent); });
    routes.add(kLegalDocumentDetailRoute, [](const LegalDocumentModel &document, QWidget *parent) {
        return new LegalDocumentDetailPage(document, parent);
    });
}

}  // namespace vorna
