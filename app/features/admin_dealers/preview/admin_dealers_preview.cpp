// The merchants' pages with fixture data, answered by an in-process stand-in of the
// platform's server: the list, a merchant still being set up, a live one, a deleted one, and
// the address dialog, the owner dialog and the brands sheet.
#include "features/admin_dealers/admin_dealers_routes.h"
#include "features/admin_dealers/api/admin_dealers_routes.h"
#include "features/admin_dealers/presentation/detail/admin_dealer_dialogs.h"

#include "core/bloc/owner.h"

#include "fake_platform_server.h"
#include "l10n/l10n.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include <nlohmann/json.hpp>

#include <QVBoxLayout>

namespace vorna::render {

namespace {

// One row each for a draft, an active and a suspended merchant. The rows differ in which keys they
// carry: d1 has a null owner, d2 a service area and d3 no readiness at all, so the model's reading
// of absent values is exercised too. hasMore is true, which tells the list that a further page
// follows this one.
constexpr char kPreviewDealers[] = R"({"items": [
    {"_id": "d1", "code": "GG-0042", "displayName": "Gas Ghar Baneshwor", "status": "draft",
     "owner": null, "readiness": {"ready": false, "steps": [{"key": "owner", "done": false},
        {"key": "district", "done": true}, {"key": "serviceArea", "done": false}]}},
    {"_id": "d2", "code": "JG-0007", "displayName": "Jyoti Gas", "status": "active",
     "owner": {"phone": "9812345678", "name": "Jyoti Shrestha"}, "serviceArea": {"type": "Polygon"},
     "readiness": {"ready": true, "steps": []}},
    {"_id": "d3", "code": "HL-0110", "displayName": "Himalayan LPG Suppliers of the Valley, Lalitpur",
     "status": "suspended", "owner": {"phone": "9801234567"}}],
    "page": 1, "hasMore": true})";

// Two of the six steps are done, district and brands. Three steps carry "by": "merchant" and three
// carry no "by". The list's row for the same id holds only the latter three, because each request
// has its own fixed answer; a change to d1 has to be made in both texts.
constexpr char kPreviewSetupDealer[] = R"({"_id": "d1", "code": "GG-0042",
    "displayName": "Gas Ghar Baneshwor", "status": "draft", "contactPhone": "",
    "address": {"text": "", "district": "Kathmandu"}, "waitingCustomers": 4,
    "readiness": {"ready": false, "steps": [
        {"key": "owner", "done": false}, {"key": "district", "done": true},
        {"key": "serviceArea", "done": false}, {"key": "contactPhone", "by": "merchant", "done": false},
        {"key": "prices", "by": "merchant", "done": false}, {"key": "brands", "by": "merchant", "done": true}]},
    "offering": {"refillPrice": 1910}, "brandPolicies": [{"brandId": "b1"}]})";

// Read in two ways: served as the answer for d2, and parsed directly by buildAdminDealersPreview
// for the dialogs. The owner has to stay, since the owner dialog takes its phone without checking
// that there is one. Positions are longitude first, as in GeoJSON, and the polygon's ring ends on
// the point it starts with.
constexpr char kPreviewLiveDealer[] = R"({"_id": "d2", "code": "JG-0007", "displayName": "Jyoti Gas",
    "status": "active", "contactPhone": "01-4444444",
    "owner": {"phone": "9812345678", "name": "Jyoti Shrestha"},
    "address": {"text": "Baneshwor Chowk, Kathmandu", "street": "Ring Road", "ward": "10",
                "city": "Kathmandu", "district": "Kathmandu"},
    "readiness": {"ready": true, "steps": []},
    "offering": {"newCylinderPrice": 4500, "refillPrice": 1910.5, "deliveryCharge": 50},
    "billing": {"trialEndsAt": "2026-03-01T00:00:00Z"},
    "brandPolicies": [{"brandId": "b1"}, {"brandId": "b2"}],
    "serviceArea": {"type": "Polygon", "coordinates": [[[85.30, 27.70], [85.32, 27.70], [85.31, 27.72], [85.30, 27.70]]]},
    "location": {"type": "Point", "coordinates": [85.31, 27.705]}})";

// No address, readiness, offering or service area here, so the page has to draw itself from a
// merchant that is little more than a name, a status and an owner. The list answer gives the same
// id as suspended; the two texts are independent.
constexpr char kPreviewDeletedDealer[] = R"({"_id": "d3", "code": "HL-0110",
    "displayName": "Himalayan LPG", "status": "deleted", "owner": {"phone": "9801234567"}})";

// b1 and b2 are the ids in the live merchant's brandPolicies, so renaming an id here would part
// the two. b3 is the one brand marked inactive, and b1 the one with a Nepali name.
constexpr char kPreviewBrands[] = R"([
    {"_id": "b1", "name": "Prima", "nameNe": "प्राइमा"}, {"_id": "b2", "name": "Nepal Gas"},
    {"_id": "b3", "name": "Old brand", "isActive": false}, {"_id": "b4", "name": "Everest Gas"}])";

// Stands in for the brand sheet's write: it ignores the brand and the wanted value and reports a
// finished write at once, so a switch flipped in the preview sends no request to the server.
QCoro::Task<WriteResult<bool>> previewToggle(QString, bool)
{
    co_return WriteResult<bool>{.end = WriteEnd::done, .value = true};
}

// One merchants' page above a blank page, once its first answers are in.
class AdminDealersPreview final : public QWidget
{
public:
    // Routes go into the table before open, which has to resolve location against them. extra is
    // handed on to the opened page: empty for the list, the merchant's id as a QString for a
    // detail page.
    AdminDealersPreview(const QString &location, std::any extra, const RenderOptions &options,
                        QWidget *parent)
        : QWidget(parent)
    {
        addAdminDealersListRoute(m_pages.routes());
        addAdminDealerDetailRoute(m_pages.routes());
        // Counted before the page opens, so that the work the page launches can be told from work
        // that was already running. Taken after open, the count would include the page's own first
        // reads.
        const std::size_t launchedBefore = launchedRunning();
        m_pages.open(this, location, std::move(extra), options);
        settleLaunchedWork(launchedBefore, 600);
    }

private:
    PreviewNavigator m_pages;
};

}  // namespace

// Scripts the server, points the environment at it, and only then builds the widget named by
// target. Every target gets the same five answers, whichever of them it asks for. The names are
// tried in turn and the brands sheet is what remains, so a newly registered name needs its own
// branch above it or it would show that sheet.
QWidget *buildAdminDealersPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment takes ownership, because the widget goes on using the server after this
    // function has returned; a local server would be gone by then.
    auto &server = environment.keep(std::make_unique<test::FakePlatformServer>());
    server.on("GET", "/v2/admin/dealers", test::ScriptedResponse::json(200, kPreviewDealers));
    server.on("GET", "/v2/admin/dealers/d1", test::ScriptedResponse::json(200, kPreviewSetupDealer));
    server.on("GET", "/v2/admin/dealers/d2", test::ScriptedResponse::json(200, kPreviewLiveDealer));
    server.on("GET", "/v2/admin/dealers/d3", test::ScriptedResponse::json(200, kPreviewDeletedDealer));
    server.on("GET", "/v2/admin/brands", test::ScriptedResponse::json(200, kPreviewBrands));
    // Has to come before any widget is made: the pages start their reads inside their
    // constructors, and the brands sheet is waited for below.
    environment.serveFrom(server.baseUrl().toString().toUtf8());
    if (target == u"admin_dealers_list_page")
        return new AdminDealersPreview(kAdminDealersListRoute.path(), {}, options, host);
    if (target == u"admin_dealer_setup_page")
        return new AdminDealersPreview(kAdminDealerDetailRoute.path(), QStringLiteral("d1"), options, host);
    if (target == u"admin_dealer_live_page")
        return new AdminDealersPreview(kAdminDealerDetailRoute.path(), QStringLiteral("d2"), options, host);
    if (target == u"admin_dealer_deleted_page")
        return new AdminDealersPreview(kAdminDealerDetailRoute.path(), QStringLiteral("d3"), options, host);
    // The dialogs are given their merchant directly instead of reading it, so the fixture is
    // parsed here. nlohmann's parse throws on malformed text, so a slip in that fixture also stops
    // the brands sheet.
    const AdminDealerModel live = AdminDealerModel::fromMap(nlohmann::ordered_json::parse(kPreviewLiveDealer));
    if (target == u"admin_dealer_address_dialog")
        return new DealerAddressDialog(live.address, host);
    // The title, label, hint and note are addresses of l10n functions, not finished texts. The
    // field starts with the live merchant's owner phone, 9812345678.
    if (target == u"admin_dealer_owner_dialog")
        return new DealerPhoneDialog({.title = &l10n::adminMerchantChangeOwnerBtn,
                                      .label = &l10n::adminMerchantOwnerPhoneLbl,
                                      .hint = &l10n::adminMerchantOwnerPhoneHint,
                                      .note = &l10n::adminMerchantChangeOwnerNote,
                                      .initial = live.owner->phone,
                                      .ownerPhone = true},
                                     host);
    auto *sheet = new DealerBrandsSheet(live.onSaleBrandIds, &previewToggle, host);
    // The switches are there only once the brands answer has been handled, so the sheet is waited
    // for until it has at least one; drawn earlier it would lack its rows.
    settleUntil([sheet] { return !sheet->switches().empty(); }, 2000);
    return sheet;
}

// All seven names share one builder, which compares them as text, so a name changed here has to
// change there as well.
void registerAdminDealersPreviews(RenderTargetRegistry &registry)
{
    // Kept apart because these three are used twice: joined to the page names for add, and alone
    // for showInSheet.
    const QStringList sheets = {QStringLiteral("admin_dealer_address_dialog"),
                                QStringLiteral("admin_dealer_owner_dialog"),
                                QStringLiteral("admin_dealer_brands_sheet")};
    registry.add(QStringList{QStringLiteral("admin_dealers_list_page"), QStringLiteral("admin_dealer_setup_page"),
                             QStringLiteral("admin_dealer_live_page"), QStringLiteral("admin_dealer_deleted_page")} +
                     sheets,
                 buildAdminDealersPreview);
    registry.showInSheet(sheets);
}

}  // namespace vorna::render
