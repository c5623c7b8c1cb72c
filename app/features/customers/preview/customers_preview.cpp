// The dealer's customers page with fixture data answered by an in-process stand-in of the
// platform's server: both tabs, the create, pricing and picker sheets.
#include "features/credit/api/reseller_accounts_tab.h"
#include "features/credit/presentation/dealer/dealer_credit_list_cubit.h"
#include "features/customers/presentation/all_customers_tab.h"
#include "features/customers/presentation/customer_list_cubit.h"
#include "features/customers/presentation/customers_page.h"
#include "features/customers/presentation/widgets/create_customer_sheet.h"
#include "features/customers/presentation/widgets/custom_pricing_sheet.h"
#include "features/customers/presentation/widgets/customer_picker_sheet.h"

#include "core/bloc/paged_list_state.h"
#include "fake_platform_server.h"
#include "preview_environment.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

namespace vorna::render {

namespace {

// The rows differ on purpose of display: c1 is pinned with both prices and a last order, c2 has an
// empty name and a delivery fee of 0 without a gas price, c3 is a reseller with a long name, and
// c4 has a name and phone alone.
const char *const kCustomersPreviewList = R"({"items": [
  {"id": "c1", "phone": "9812345678", "name": "Sita Sharma", "pinned": true,
   "customPricing": {"gasPrice": 1850, "deliveryFee": 50}, "lastOrderAt": "2025-03-05T06:00:00Z"},
  {"id": "c2", "phone": "9800000000", "name": "", "customPricing": {"deliveryFee": 0}},
  {"id": "c3", "phone": "9822222222", "name": "Ram Bahadur Shrestha Kirana Pasal, Baneshwor",
   "isReseller": true, "lastOrderAt": "2025-02-28T12:30:00Z"},
  {"id": "c4", "phone": "9841111111", "name": "Hari Thapa"}]})";

// The single account carries the phone of c3 above, and the totals must agree with it: its balance
// of 4850 is all that is outstanding, and at 64 days old it also makes up the whole of
// over60Total.
const char *const kCustomersPreviewAccounts = R"({"items": [
  {"id": "a1", "name": "Ram Bahadur Shrestha Kirana Pasal", "contactPhone": "9822222222",
   "rate": 1850, "balance": 4850, "cylinders": 2, "ageDays": 64, "lentOut": 2, "depositHeld": 5000}],
  "page": 1, "hasMore": false, "outstandingFiltered": 4850, "over60Total": 4850,
  "lentOutTotal": 2, "depositHeldTotal": 5000})";

// The same person as c1 in the list. With custom set she has the prices 1850 and 50, for the
// pricing sheet; without it she has none, as a candidate in the picker.
CustomerModel previewCustomer(bool custom)
{
    return {.id = QStringLiteral("c1"),
            .phone = QStringLiteral("9812345678"),
            .name = QStringLiteral("Sita Sharma"),
            .gasPrice = custom ? std::optional<qint64>(1850) : std::nullopt,
            .deliveryFee = custom ? std::optional<qint64>(50) : std::nullopt};
}

}  // namespace

// Scripts the server's answers first, then builds the widget the target names under host. The
// order matters for the page, which loads its lists from that server; the sheets are built from
// values made here. A name that fits no branch gives null.
QWidget *buildCustomersPreview(const QString &target, const RenderOptions &, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment takes ownership, so the server outlives this function and can still answer
    // the widget that is returned.
    auto &server = environment.keep(std::make_unique<test::FakePlatformServer>());
    server.on("GET", "/v2/dealers/d1/customers",
              test::ScriptedResponse::json(200, kCustomersPreviewList));
    // Dealer d2 has no customers and no credit accounts, so choosing the dealer is all it takes to
    // preview the empty page.
    server.on("GET", "/v2/dealers/d2/customers",
              test::ScriptedResponse::json(200, R"({"items": []})"));
    server.on("GET", "/v2/dealers/d1/credit-accounts",
              test::ScriptedResponse::json(200, kCustomersPreviewAccounts));
    server.on("GET", "/v2/dealers/d2/credit-accounts",
              test::ScriptedResponse::json(200, R"({"items": []})"));
    // Must come before the page is made, so that its requests go to the scripted server.
    environment.serveFrom(server.baseUrl().toString().toUtf8());
    if (target.startsWith(QLatin1String("customers_page"))) {
        // "customers_page_all_empty" ends this way and loads dealer d2; "customers_page" and
        // "customers_page_all" load d1.
        const bool empty = target.endsWith(QLatin1String("_empty"));
        auto *page =
            new CustomersPage({.dealerId = empty ? QStringLiteral("d2") : QStringLiteral("d1"),
                               .initialAging = QStringLiteral("all"),
                               .isDealer = true},
                              host);
        // Only the bare name stays on the tab the page opens with; both longer names switch to all
        // customers.
        if (target != QLatin1String("customers_page"))
            page->showAllCustomers(true);
        // Waits for both tabs, whichever is in front, so that neither is still loading when the
        // page is returned. The accounts may end as loaded or failed, but the customers must be
        // loaded: a failure there does not satisfy the condition.
        settleUntil(
            [page] {
                const PagedListStatus accounts = page->resellerTab()->cubit().state().status;
                return page->allCustomersTab()->cubit().state().is<CustomerListLoaded>() &&
                       (accounts == PagedListStatus::loaded || accounts == PagedListStatus::failed);
            },
            3000);
        return page;
    }
    if (target == QLatin1String("create_customer_sheet"))
        return new CreateCustomerSheet(host);
    if (target == QLatin1String("custom_pricing_sheet"))
        return new CustomPricingSheet(previewCustomer(true), host);
    if (target == QLatin1String("customer_picker_sheet")) {
        // The second candidate has no name, which shows the line where the phone stands in for it.
        std::vector<CustomerModel> candidates{
            previewCustomer(false),
            {.id = QStringLiteral("c2"), .phone = QStringLiteral("9800000000")},
            {.id = QStringLiteral("c4"),
             .phone = QStringLiteral("9841111111"),
             .name = QStringLiteral("Hari Thapa")}};
        return new CustomerPickerSheet(std::move(candidates), host);
    }
    return nullptr;
}

// Registers six names with one builder, which tells them apart by the name alone. A name added
// here also needs a branch in buildCustomersPreview(), or it builds nothing; names starting with
// "customers_page" already have one.
void registerCustomersPreviews(RenderTargetRegistry &registry)
{
    const QStringList sheets = {QStringLiteral("create_customer_sheet"),
                                QStringLiteral("custom_pricing_sheet"),
                                QStringLiteral("customer_picker_sheet")};
    registry.add(QStringList{QStringLiteral("customers_page"), QStringLiteral("customers_page_all"),
                             QStringLiteral("customers_page_all_empty")} +
                     sheets,
                 buildCustomersPreview);
    // Only the three sheets are listed here, as the page targets are not sheet bodies.
    registry.showInSheet(sheets);
}

}  // namespace vorna::render
