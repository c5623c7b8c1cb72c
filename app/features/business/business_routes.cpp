/*
 * Maps the dealer's routes to functions that make their pages, and hands the mapping to the
 * feature registry. Each function makes a new page under the given parent and, where the page
 * takes cubits, passes it new ones through unique_ptr, so two openings share no cubit made here.
 * Most pages depend on businessDealerId(), which finds the dealer from the parent widget; the
 * single invoice page works from the invoice it is given.
 */
#include "business_routes.h"

#include "presentation/analytics/dealer_analytics_cubit.h"
#include "presentation/analytics/dealer_analytics_page.h"
#include "presentation/home/business_home_cubit.h"
#include "presentation/company/company_details_edit_page.h"
#include "presentation/company/company_details_page.h"
#include "presentation/home/business_page.h"
#include "presentation/invoices/vorna_invoice_page.h"
#include "presentation/invoices/vorna_invoices_page.h"
#include "presentation/products/products_cubit.h"
#include "presentation/products/products_page.h"
#include "presentation/support/business_support_page.h"

#include "features/business/api/business_routes.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "core/user_type/staff_identity.h"

namespace vorna {

namespace {

// The dealer of the active membership, read once when a page opens.
QString businessDealerId(const QWidget *parent)
{
    // Two things can be missing: the identity itself, and the function it holds for the id.
    // Calling an unset function would fail, so both are tested, and the page gets an empty id in
    // either case.
    const StaffIdentity *identity = ProviderScope::find<StaffIdentity>(parent);
    return identity && identity->dealerId ? identity->dealerId() : QString();
}

}  // namespace

void addBusinessRoutes(RouteTable &routes)
{
    routes.add(kBusinessRoute, [](QWidget *parent) {
        return new BusinessPage(std::make_unique<BusinessHomeCubit>(businessDealerId(parent)),
                                std::make_unique<DealerAnalyticsCubit>(), parent);
    });
    routes.add(kProductsRoute, [](QWidget *parent) {
        return new ProductsPage(std::make_unique<ProductsCubit>(businessDealerId(parent)), parent);
    });
    // This cubit is made without a dealer, so the page takes the id beside it; on the products
    // route the cubit holds the id instead.
    routes.add(kDealerAnalyticsRoute, [](QWidget *parent) {
        return new DealerAnalyticsPage(std::make_unique<DealerAnalyticsCubit>(),
                                       businessDealerId(parent), parent);
    });
    routes.add(kCompanyDetailsRoute, [](QWidget *parent) {
        return new CompanyDetailsPage(businessDealerId(parent), parent);
    });
    routes.add(kCompanyDetailsEditRoute, [](QWidget *parent) {
        return new CompanyDetailsEditPage(businessDealerId(parent), parent);
    });
    routes.add(kBusinessSupportRoute, [](QWidget *parent) {
        return new BusinessSupportPage(businessDealerId(parent), parent);
    });
    routes.add(kVornaInvoicesRoute, [](QWidget *parent) {
        return new VornaInvoicesPage(std::make_unique<VornaInvoicesCubit>(businessDealerId(parent)),
                                     parent);
    });
    // A typed route: the caller passes the invoice along, and no dealer is looked up.
    routes.add(kVornaInvoiceRoute, [](const VornaInvoiceModel &invoice, QWidget *parent) {
        return new VornaInvoicePage(std::make_unique<VornaInvoicePayCubit>(invoice), parent);
    });
}

void registerBusinessFeature(FeatureRegistry &registry)
{
    // Passes the function itself, uncalled; the registry supplies the RouteTable it fills.
    registry.addRoutes(addBusinessRoutes);
}

}  // namespace vorna
