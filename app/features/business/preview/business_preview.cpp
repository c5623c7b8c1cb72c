// The dealer's business pages with fixture data, answered by an in-process stand-in of the
// platform's server: the home tab, the prices sheet, the other items with the new-item sheet,
// the analytics with the custom window sheet, the invoices, the support threads and the
// company details with the logo sheet.
#include "features/business/api/business_routes.h"
#include "features/business/business_routes.h"
#include "features/business/presentation/analytics/custom_range_sheet.h"
#include "features/business/presentation/analytics/dealer_analytics_cubit.h"
#include "features/business/presentation/analytics/dealer_analytics_page.h"
#include "features/business/presentation/home/business_home_cubit.h"
#include "features/business/presentation/home/business_page.h"
#include "features/business/api/offering_edit_sheet.h"
#include "features/business/presentation/products/new_item_sheet.h"
#include "features/business/presentation/products/products_page.h"
#include "features/business/presentation/company/company_details_edit_page.h"
#include "features/business/presentation/company/company_details_page.h"
#include "features/business/presentation/company/merchant_company_card.h"
#include "features/business/presentation/invoices/vorna_invoice_page.h"
#include "features/business/presentation/invoices/vorna_invoices_page.h"
#include "features/business/presentation/support/business_support_page.h"
#include "features/order/presentation/views/merchant/merchant_detail_page.h"

#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/deferred_page.h"
#include "core/navigation/merchant_detail_views.h"
#include "core/notifications/noticount_cubit.h"
#include "core/user_type/staff_identity.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/date_utils.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "fake_platform_server.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include <nlohmann/json.hpp>

namespace vorna::render {

namespace {

// Answers the dealer's own path and also feeds the offering sheet directly. Two of the four
// readiness steps, owner and prices, carry "done"; the other two leave the key out, in line with
// "ready" being false. The shortage notice uses the reason "other" together with a text of its
// own.
constexpr char kBusinessPreviewProfile[] = R"({"_id": "d1", "displayName": "Thapa Gas Suppliers",
    "inHouseRules": "Carry the cylinder upright. Check the regulator seal before you leave.",
    "offering": {"sellsFullCylinder": true, "sellsHalfCylinder": true, "newCylinderPrice": 4500,
                 "refillPrice": 1450, "nocPriceLimit": 1500, "halfCylinderPrice": 800,
                 "refillDiscount": 0, "deliveryCharge": 50},
    "operational": {"acceptingOrders": true,
                    "shortageNotice": {"on": true, "reason": "other",
                                       "customText": "The Birgunj truck is two days late"}},
    "readiness": {"ready": false, "steps": [
        {"key": "owner", "by": "platform", "done": true},
        {"key": "serviceArea", "by": "platform"},
        {"key": "prices", "by": "merchant", "done": true},
        {"key": "brands", "by": "merchant"}]}})";

// The totals are filled although the list of items is empty, so the preview has figures without
// any single account.
constexpr char kBusinessPreviewLent[] = R"({"items": [], "lentOutTotal": 14, "lentAccounts": 6,
    "depositHeldTotal": 42000})";

// Three different cases: a part in stock, a part with a fractional price that is out of stock and
// not on sale, and an item without a category.
constexpr char kBusinessPreviewProducts[] = R"({"products": [
    {"id": "p1", "name": "Regulator", "category": "Parts", "price": 450, "stock": 12,
     "isOnSale": true},
    {"id": "p2", "name": "Rubber hose, 1.5 metres", "category": "Parts", "price": 180.5,
     "stock": 0, "isOnSale": false},
    {"id": "p3", "name": "Two-burner stove", "price": 3200, "stock": 3, "isOnSale": true}]})";

// Each invoice has a different state. The first one carries the full breakdown, and its parts add
// up: 2580 - 500 - 100 + 170.5 = 2150.5. Keep it first, because the single invoice preview takes
// items[0], and keep the sum right when changing a figure.
constexpr char kBusinessPreviewInvoices[] = R"({"items": [
    {"_id": "i3", "invoiceNumber": "VN-2025-03-0042", "billingPeriod": "2025-03",
     "state": "issued", "paidAmount": 0, "dueAt": "2025-04-10T00:00:00Z",
     "summary": {"amountDue": 2150.5, "orderCount": 86, "grossFees": 2580, "trialWaived": 500,
                 "adjustments": -100, "previousBalance": 170.5}},
    {"_id": "i2", "invoiceNumber": "VN-2025-02-0040", "billingPeriod": "2025-02",
     "state": "partially_paid", "paidAmount": 500, "dueAt": "2025-03-10T00:00:00Z",
     "overdueSince": "2025-03-11T00:00:00Z", "summary": {"amountDue": 1670.5}},
    {"_id": "i1", "invoiceNumber": "VN-2025-01-0038", "billingPeriod": "2025-01",
     "state": "paid", "paidAmount": 1500, "summary": {"amountDue": 1500}},
    {"_id": "i0", "invoiceNumber": "VN-2024-12-0031", "billingPeriod": "2024-12",
     "state": "carried_forward", "summary": {"amountDue": 320}}]})";

// One thread of each of three kinds. The first has no user, and the second leaves "unread" out, so
// the list shows rows with and without these keys.
constexpr char kBusinessPreviewThreads[] = R"({"items": [
    {"threadId": "t1", "kind": "merchant_admin", "unread": true,
     "lastMessagePreview": "Your March invoice is ready to pay."},
    {"threadId": "t2", "kind": "dealer_staff", "user": {"name": "Ramesh Karki"},
     "lastMessagePreview": "Reached Kalimati, the customer is not answering the phone."},
    {"threadId": "t3", "kind": "customer_dealer", "user": {"name": "Sita Shrestha"},
     "unread": true, "lastMessagePreview": "Can you bring a second cylinder tomorrow?"}]})";

// Has the same id and name as the profile fixture, but with the contact fields. The company
// targets register it under the same dealer path.
constexpr char kBusinessPreviewCompany[] = R"({"_id": "d1", "displayName": "Thapa Gas Suppliers",
    "description": "Refills and new cylinders in Kalimati since 2009.",
    "contactPhone": "9841234567", "email": "orders@thapagas.com.np",
    "website": "thapagas.com.np", "address": {"text": "Kalimati-13, Kathmandu"},
    "inHouseRules": "Carry the cylinder upright."})";

// Built at run time rather than kept as a constant, because one of its dates is the current day in
// Kathmandu.
QByteArray businessPreviewAnalytics()
{
    nlohmann::ordered_json series = nlohmann::ordered_json::array();
    const int revenues[] = {4200, 5100, 3900, 6800, 7400, 6100, 8200};
    // Seven entries, one for each day from 27 March to 2 April: key 0 has 3 orders and 4200 of
    // revenue, key 6 has 9 orders and 8200.
    for (int i = 0; i < 7; ++i)
        series.push_back({{"key", i}, {"orderCount", 3 + i}, {"revenue", revenues[i]}});
    // The window is fixed, while the byDay entry is dated today. The extra braces around that
    // entry make byDay an array holding one object; without them its three pairs would become a
    // plain object. The average price follows from the totals: 71250 / 48 = 1484.375, given as
    // 1484.4.
    const nlohmann::ordered_json answer = {
        {"from", "2025-03-27"},
        {"to", "2025-04-02"},
        {"byDay", {{{"date", todayDateStringInKathmandu().toStdString()},
                    {"orderCount", 9},
                    {"revenue", 13850}}}},
        {"totals", {{"orderCount", 48}, {"revenue", 71250}, {"avgPrice", 1484.4},
                    {"activeCustomers", 31}}},
        {"series", series}};
    return QByteArray::fromStdString(answer.dump());
}

// What the business pages read of the app: the staff identity of dealer d1 and the bell's
// count.
class BusinessPreviewScope : public QWidget
{
public:
    // As the base class constructor, it runs before BusinessPagePreview opens a page, so the page
    // finds these objects when it looks them up.
    explicit BusinessPreviewScope(QWidget *parent)
        : QWidget(parent)
    {
        // The dealer id has to match the "d1" in the paths that buildBusinessPreview() registers.
        // Every permission is granted, so no part of a page is left out for lack of one.
        m_identity = {.dealerId = [] { return QStringLiteral("d1"); },
                      .userId = [] { return QStringLiteral("u1"); },
                      .name = [] { return QStringLiteral("Hari Thapa"); },
                      .can = [](const QString &) { return true; }};
        ProviderScope &scope = ProviderScope::of(this);
        // The scope receives the addresses of members, so they must live as long as the pages that
        // read them. The other two members are already set by their own initializers.
        scope.provide(&m_identity);
        scope.provide(&m_noticount);
        scope.provide(&m_merchantViews);
    }

private:
    StaffIdentity m_identity;
    // The order feature's card of a dealer, as the root provides it.
    MerchantDetailViews m_merchantViews{
        .make = [](const DealerSummary &dealer, std::vector<QWidget *> actions,
                   std::function<QCoro::Task<void>()> refresh, QWidget *parent) -> QWidget * {
            return new MerchantDetailPage(dealer, std::move(actions), std::move(refresh), parent);
        }};
    NoticountCubit m_noticount{NoticountRepository(), nullptr, nullptr};
};

// One of the business pages above a blank page, once its first answers are in.
class BusinessPagePreview final : public BusinessPreviewScope
{
public:
    // Opens the page at the location and does not return before the condition below holds or the
    // wait reaches its limit. The extra travels with the location for routes that expect an
    // object, such as the single invoice.
    BusinessPagePreview(const QString &location, const RenderOptions &options, QWidget *parent,
                        std::any extra = {})
        : BusinessPreviewScope(parent)
    {
        // The routes must be in the table before open() looks up the location.
        addBusinessRoutes(m_pages.routes());
        m_pages.open(this, location, std::move(extra), options);
        settleUntil(
            [this] {
                // Looked up anew on each check, because the real page may appear only after the
                // first one. Until then the casts give null, the last line answers false and the
                // waiting goes on.
                QWidget *shown = DeferredPage::shownPage(m_pages.currentPage());
                if (auto *home = qobject_cast<BusinessPage *>(shown)) {
                    // The home fills from several requests, so all of them must be in: the main
                    // state, the lent figures, the product count and the analytics.
                    const BusinessHomeState &state = home->home().state();
                    return !state.loading && state.lent && state.productCount &&
                           home->analytics().state().is<DealerAnalyticsLoaded>();
                }
                if (auto *items = qobject_cast<ProductsPage *>(shown))
                    return !items->cubit().state().loading;
                // Any status other than loading ends the wait, so an error state would be shown as
                // well.
                if (auto *invoices = qobject_cast<VornaInvoicesPage *>(shown))
                    return invoices->cubit().state().status != VornaInvoicesState::Status::loading;
                // This page gets its invoice as the extra and has nothing to wait for.
                if (qobject_cast<VornaInvoicePage *>(shown))
                    return true;
                if (auto *support = qobject_cast<BusinessSupportPage *>(shown))
                    return !support->loading();
                if (auto *company = qobject_cast<CompanyDetailsEditPage *>(shown))
                    return !company->card()->loading();
                // Either outcome counts as an answer: the summary or an error code.
                if (auto *details = qobject_cast<CompanyDetailsPage *>(shown))
                    return details->summary().has_value() || details->errorCode().has_value();
                // The last case doubles as the default: a page of any other type, or none at all,
                // counts as not ready. The analytics must really be loaded here; a failed answer
                // would use up the whole wait.
                auto *figures = qobject_cast<DealerAnalyticsPage *>(shown);
                return figures && figures->cubit().state().is<DealerAnalyticsLoaded>();
            },
            3000);
    }

private:
    PreviewNavigator m_pages;
};

}  // namespace

// Sets up a server with the fixtures, then picks the page or sheet by the target's name. Pages
// load through the server, while sheets get their data as arguments. A name that matches none of
// the checks ends at the custom range sheet.
QWidget *buildBusinessPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment takes ownership of the server and gives back a reference, so the server can
    // go on answering after this function has returned.
    auto &server = environment.keep(std::make_unique<test::FakePlatformServer>());
    server.on("GET", "/v2/dealers/d1", test::ScriptedResponse::json(200, kBusinessPreviewProfile));
    server.on("GET", "/v2/dealers/d1/credit-accounts",
              test::ScriptedResponse::json(200, kBusinessPreviewLent));
    server.on("GET", "/v2/dealers/d1/products",
              test::ScriptedResponse::json(200, kBusinessPreviewProducts));
    server.on("GET", "/v2/dealers/d1/analytics",
              test::ScriptedResponse::json(200, businessPreviewAnalytics()));
    server.on("GET", "/v2/dealers/d1/invoices",
              test::ScriptedResponse::json(200, kBusinessPreviewInvoices));
    server.on("GET", "/v2/dealers/d1/support/threads",
              test::ScriptedResponse::json(200, kBusinessPreviewThreads));
    // Has to come before any page is built, because BusinessPagePreview already waits for the
    // answers in its constructor.
    environment.serveFrom(server.baseUrl().toString().toUtf8());
    if (target == QLatin1String("company_details_edit_page")) {
        // The company fixture goes under the same path as the profile above, for this target only,
        // and before the page is constructed, since the page asks for it at once.
        server.on("GET", "/v2/dealers/d1", test::ScriptedResponse::json(200, kBusinessPreviewCompany));
        return new BusinessPagePreview(kCompanyDetailsEditRoute.path(), options, host);
    }
    if (target == QLatin1String("company_details_page")) {
        server.on("GET", "/v2/dealers/d1", test::ScriptedResponse::json(200, kBusinessPreviewCompany));
        return new BusinessPagePreview(kCompanyDetailsRoute.path(), options, host);
    }
    if (target == QLatin1String("company_logo_sheet")) {
        // Over a blank page, as the editor's logo tile opens it for a dealer with a logo.
        auto *page = new QWidget(host);
        // The sheet is opened over the page, and the page is what gets returned.
        VornaSheet::open(page, [](VornaSheet &sheet) { return new CompanyLogoSheet(true, sheet); });
        return page;
    }
    if (target == QLatin1String("vorna_invoices_page"))
        return new BusinessPagePreview(kVornaInvoicesRoute.path(), options, host);
    if (target == QLatin1String("vorna_invoice_page")) {
        // Uses the first entry of the list fixture, so the single invoice and the list show the
        // same figures. The parsed model is passed as the extra.
        const nlohmann::ordered_json invoices = nlohmann::ordered_json::parse(kBusinessPreviewInvoices);
        return new BusinessPagePreview(kVornaInvoiceRoute.path(), options, host,
                                       VornaInvoiceModel::fromMap(invoices["items"][0]));
    }
    if (target == QLatin1String("business_support_page"))
        return new BusinessPagePreview(kBusinessSupportRoute.path(), options, host);
    // The home shows as a returning dealer sees it, however long the picture takes.
    GetSetStorage storage;
    // Must be stored before the home page is built, otherwise the tour could cover it. The targets
    // handled above return earlier and leave the storage alone.
    storage.setCoachTourSeen(BusinessPage::tourId());
    if (target == QLatin1String("business_page"))
        return new BusinessPagePreview(kBusinessRoute.path(), options, host);
    if (target == QLatin1String("products_page"))
        return new BusinessPagePreview(kProductsRoute.path(), options, host);
    if (target == QLatin1String("dealer_analytics_page"))
        return new BusinessPagePreview(kDealerAnalyticsRoute.path(), options, host);
    // Parses the profile fixture directly, so this sheet shows the same prices as the home without
    // a request.
    if (target == QLatin1String("offering_edit_sheet"))
        return new OfferingEditSheet(
            DealerProfileModel::fromMap(nlohmann::ordered_json::parse(kBusinessPreviewProfile)),
            host);
    if (target == QLatin1String("new_item_sheet"))
        return new NewItemSheet([](DealerProductRepository::NewItem) -> QCoro::Task<bool> {
            // Submitting the form reports false and stores nothing. The co_return is also what
            // makes the lambda a coroutine, as its return type requires.
            co_return false;
        },
                                host);
    // A fixed day keeps the picture the same whenever it is rendered. It is also the last day of
    // the analytics fixture.
    const QDate today(2025, 4, 2);
    // Reached for "custom_range_sheet", and for any name without a check of its own.
    return new CustomRangeSheet(AnalyticsWindow::lastWeek(today), today, host);
}

// All names share one builder, which tells them apart by comparing strings. A name added here
// needs a matching check in buildBusinessPreview(), or it will silently show the custom range
// sheet.
void registerBusinessPreviews(RenderTargetRegistry &registry)
{
    // Kept in a list because the names are used twice: they are registered with the pages and then
    // marked to be shown in a sheet.
    const QStringList sheets = {QStringLiteral("offering_edit_sheet"),
                                QStringLiteral("new_item_sheet"),
                                QStringLiteral("custom_range_sheet"),
                                QStringLiteral("company_logo_sheet")};
    registry.add(QStringList{QStringLiteral("business_page"), QStringLiteral("products_page"),
                             QStringLiteral("dealer_analytics_page"),
                             QStringLiteral("vorna_invoices_page"),
                             QStringLiteral("vorna_invoice_page"),
                             QStringLiteral("business_support_page"),
                             QStringLiteral("company_details_edit_page"),
                             QStringLiteral("company_details_page")} +
                     sheets,
                 buildBusinessPreview);
    registry.showInSheet(sheets);
}

}  // namespace vorna::render
