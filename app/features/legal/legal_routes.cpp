#include "legal_routes.h"

#include "features/legal/presentation/legal_acceptance_page.h"
#include "features/legal/presentation/legal_cubit.h"
#include "features/legal/presentation/legal_document_detail_page.h"
#include "features/legal/presentation/legal_page.h"

#include "core/navigation/route_table.h"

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
    routes.add(LegalAcceptancePage::route(), [hooks](const RouteState &state, QWidget *parent) {
        std::optional<MeResponseModel> me;
        if (const auto *document = std::any_cast<MeResponseModel>(&state.extra))
            me = *document;
        return new LegalAcceptancePage(std::move(me), loadingLegalCubit(), hooks, parent);
    });
    routes.add(LegalPage::route(), [](const RouteState &, QWidget *parent) {
        return new LegalPage(loadingLegalCubit(), parent);
    });
    routes.add(LegalDocumentDetailPage::route(), [](const RouteState &state, QWidget *parent) {
        return withExtra<LegalDocumentModel>(
            state, parent, [&](const LegalDocumentModel &document) {
                return new LegalDocumentDetailPage(document, parent);
            });
    });
}

}  // namespace vorna
