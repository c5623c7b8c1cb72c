/*
 * Builds the loyalty pages for rendering, with their requests answered from fixed JSON by a fake
 * server in the process. buildAdminLoyaltyPreview() first starts that server and points the
 * environment at it, then opens the route that belongs to the target name, and settles until the
 * page's cubit reports its data as loaded. The order matters: a page opened before the server is
 * in place would have nothing to load from. The target names are listed in one function and
 * compared again in the builder, so a new target has to be added in both.
 */
#include "admin_loyalty_preview.h"

#include "features/admin_loyalty/admin_loyalty_routes.h"
#include "features/admin_loyalty/api/admin_loyalty_routes.h"
#include "features/admin_loyalty/presentation/views/admin_loyalty_customers_page.h"
#include "features/admin_loyalty/presentation/views/admin_loyalty_page.h"

#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include "fake_platform_server.h"

namespace vorna::render {

namespace {

// The entries differ on purpose in what they carry: g1 has a name and an order number, g2 goes to
// a merchant's customers with none skipped, g3 is a bulk deduction with skipped customers but no
// title or time, and g4 is a single grant with a phone and no title.
const char *const kLoyaltyPreviewGrants = R"json({"items": [
  {"id": "g1", "kind": "single", "title": "Sita Sharma", "phone": "9841234567",
   "orderNumber": "VOR-2603-001007", "points": 50, "note": "Late delivery on Dashain",
   "grantedBy": "Asha (admin)", "createdAt": "2026-12-16T09:30:00Z"},
  {"id": "g2", "kind": "bulk", "target": "merchant", "title": "Everest Gas Traders, Baneshwor",
   "points": 20, "recipientCount": 128, "skippedCount": 0, "note": "Tihar thank-you",
   "grantedBy": "Asha (admin)", "createdAt": "2026-12-15T04:10:00Z"},
  {"id": "g3", "kind": "bulk", "target": "users", "points": -30, "recipientCount": 4,
   "skippedCount": 3, "note": "Duplicate grant reversed", "grantedBy": "Bikash"},
  {"id": "g4", "kind": "single", "phone": "9807654321", "points": -10,
   "note": "Order cancelled", "grantedBy": "Bikash", "createdAt": "2026-12-14T12:00:00Z"}
], "page": 1, "hasMore": false})json";

// allCustomers is a figure of its own and not the sum of the rows, which is 128 + 64 + 9 = 201.
const char *const kLoyaltyPreviewMerchants = R"json({"items": [
  {"dealerId": "d1", "name": "Everest Gas Traders, Baneshwor", "customerCount": 128},
  {"dealerId": "d2", "name": "Kalimati Gas Suppliers", "customerCount": 64},
  {"dealerId": "d3", "name": "Patan Gas", "customerCount": 9}
], "allCustomers": 2410})json";

// Includes an empty name (u3), a long name (u2) and a balance of 0. The total of 240 is larger
// than the five rows sent, while hasMore is false.
const char *const kLoyaltyPreviewCustomers = R"json({"items": [
  {"userId": "u1", "name": "Sita Sharma", "phone": "9841234567", "points": 1250},
  {"userId": "u2", "name": "Ram Bahadur Thapa Magar", "phone": "9807654321", "points": 40},
  {"userId": "u3", "name": "", "phone": "9812345678", "points": 0},
  {"userId": "u4", "name": "Gita Shrestha", "phone": "9860000001", "points": 310},
  {"userId": "u5", "name": "Hari Prasad Adhikari", "phone": "9851112223", "points": 7}
], "page": 1, "total": 240, "hasMore": false})json";

// Owns the fake server and scripts its three GET answers. It has to live as long as a page may
// still send requests.
class AdminLoyaltyPreviewPlatform final
{
public:
    explicit AdminLoyaltyPreviewPlatform(PreviewEnvironment &environment)
    {
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        m_server.on("GET", "/v2/admin/loyalty/grants",
                    test::ScriptedResponse::json(200, kLoyaltyPreviewGrants));
        m_server.on("GET", "/v2/admin/loyalty/merchants",
                    test::ScriptedResponse::json(200, kLoyaltyPreviewMerchants));
        m_server.on("GET", "/v2/admin/loyalty/customers",
                    test::ScriptedResponse::json(200, kLoyaltyPreviewCustomers));
    }

private:
    test::FakePlatformServer m_server;
};

// Hosts one page through a navigator that knows only the loyalty routes. The routes are added
// before open(), which needs them to find the page for the location.
class AdminLoyaltyPagePreview final : public QWidget
{
public:
    AdminLoyaltyPagePreview(const QString &location, const RenderOptions &options,
                            QWidget *parent)
        : QWidget(parent)
    {
        addAdminLoyaltyRoutes(m_pages.routes());
        m_pages.open(this, location, {}, options);
    }

    QWidget *currentPage() const { return m_pages.currentPage(); }

private:
    PreviewNavigator m_pages;
};

// Serves both customer list targets, which differ only in the route they open.
QWidget *customersPreview(const QString &location, const RenderOptions &options, QWidget *host)
{
    auto *preview = new AdminLoyaltyPagePreview(location, options, host);
    settleUntil([preview] {
        // The current page is looked up on each check, and the cast gives null until it is the
        // customers page, which counts as not settled.
        auto *page = qobject_cast<AdminLoyaltyCustomersPage *>(preview->currentPage());
        return page && page->cubit().state().status == PagedListStatus::loaded;
    });
    return preview;
}

}  // namespace

QStringList adminLoyaltyPreviewTargets()
{
    return {QStringLiteral("admin_loyalty_page"), QStringLiteral("admin_loyalty_bulk_page"),
            QStringLiteral("admin_loyalty_customers_page"),
            QStringLiteral("admin_loyalty_customers_browse_page")};
}

QWidget *buildAdminLoyaltyPreview(const QString &target, const RenderOptions &options,
                                  QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment takes ownership, so the server outlives this function and can go on
    // answering the returned preview.
    environment.keep(std::make_unique<AdminLoyaltyPreviewPlatform>(environment));
    if (target == QLatin1String("admin_loyalty_page") ||
        target == QLatin1String("admin_loyalty_bulk_page")) {
        // Both tabs live on the same route; the bulk target differs only in the tab chosen while
        // settling.
        auto *preview = new AdminLoyaltyPagePreview(kAdminLoyaltyRoute.path(), options, host);
        const bool bulk = target == QLatin1String("admin_loyalty_bulk_page");
        settleUntil([preview, bulk] {
            auto *page = qobject_cast<AdminLoyaltyPage *>(preview->currentPage());
            if (!page || page->cubit().state().grantsLoading)
                return false;
            // The tab can be switched only once the page exists and its grants are in, so it
            // happens inside the check. The bulkTab() test keeps later checks from selecting it
            // again, and the bulk target then also waits for the merchants.
            if (bulk && !page->bulkTab())
                page->selectTab(true);
            return !bulk || page->cubit().state().merchants.has_value();
        });
        return preview;
    }
    if (target == QLatin1String("admin_loyalty_customers_page"))
        return customersPreview(kAdminLoyaltyCustomersRoute.path(), options, host);
    if (target == QLatin1String("admin_loyalty_customers_browse_page"))
        return customersPreview(kAdminCustomersRoute.path(), options, host);
    // An unknown target gives null rather than a fallback page.
    return nullptr;
}

void registerAdminLoyaltyPreviews(RenderTargetRegistry &registry)
{
    registry.add(adminLoyaltyPreviewTargets(), buildAdminLoyaltyPreview);
}

}  // namespace vorna::render
