// The stock pages with fixture data, answered by an in-process stand-in of the platform's
// server: the staff member's stock page and the entry sheet in its modes.
#include "features/ordering/api/brand_cubit.h"
#include "features/stock/api/stock_routes.h"
#include "features/stock/presentation/my_stock_page.h"
#include "features/stock/presentation/stock_pending_cubit.h"
#include "features/stock/presentation/widgets/brand_policy_sheet.h"
#include "features/stock/presentation/widgets/brand_tracking_sheet.h"
#include "features/stock/presentation/widgets/stock_entry_sheet.h"
#include "features/stock/stock_routes.h"

#include "core/bloc/provider.h"
#include "core/navigation/deferred_page.h"
#include "core/user_type/staff_identity.h"
#include "fake_platform_server.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include "core/navigation/core_routes.h"
#include "features/stock/presentation/stock_ledger_cubit.h"
#include "features/stock/presentation/stock_ledger_page.h"

#include <QVBoxLayout>

namespace vorna::render {

namespace {

// The ids b1 to b3 are repeated as brandId in the ledger's balances and in the brand models built
// further down, so a changed id has to change in each place. The ledger's "other" row has no brand
// here.
constexpr char kStockPreviewBrands[] = R"([
    {"_id": "b1", "name": "Prima"}, {"_id": "b2", "name": "Nepal Gas"},
    {"_id": "b3", "name": "Sagarmatha"}])";

// Each row leaves out something different: m1 has no half cylinders, m2 has neither a direction
// nor full or empty ones, and m3 has no direction but a three-digit quantity of 140, which shows
// how a wide number fits.
constexpr char kStockPreviewPending[] = R"({"items": [
    {"id": "m1", "brandNameSnapshot": "Prima", "direction": "in", "qtyFull": 12, "qtyEmpty": 3},
    {"id": "m2", "brandNameSnapshot": "Sagarmatha", "qtyHalf": 2},
    {"id": "m3", "brandNameSnapshot": "Nepal Gas", "qtyFull": 1, "qtyHalf": 1, "qtyEmpty": 140}]})";

// The balances cover different threshold cases: Prima's 5 full equal its threshold of 5, Nepal Gas
// has 18 against 10, Sagarmatha has no threshold and "other" has no name either. At Nepal's
// UTC+5:45 the first entry's 18:15 on 6 March is midnight on 7 March, so all three entries fall on
// one local day. "hasMore" is true although only page 1 is written here.
constexpr char kStockPreviewLedger[] = R"({"page": 1, "hasMore": true, "items": [
    {"id": "l1", "brandNameSnapshot": "Prima", "direction": "in", "qtyFull": 20,
     "counterpartyLabel": "Prima Gas Company", "occurredAt": "2025-03-06T18:15:00.000Z"},
    {"id": "l2", "brandNameSnapshot": "Nepal Gas", "direction": "out", "qtyFull": 2, "qtyEmpty": 1,
     "counterpartyLabel": "Sita Sharma", "orderId": "o1", "occurredAt": "2025-03-07T05:00:00.000Z"},
    {"id": "l3", "brandNameSnapshot": "Sagarmatha", "direction": "out", "qtyHalf": 1,
     "note": "Exchanged with the neighbouring dealer for two half-filled cylinders",
     "occurredAt": "2025-03-07T09:30:00.000Z"}],
  "balances": [
    {"brandId": "b1", "brandName": "Prima", "full": 5, "half": 2, "empty": 11,
     "lowStockThreshold": 5, "purchaseQty": 20, "purchaseAmount": 27000},
    {"brandId": "b2", "brandName": "Nepal Gas", "full": 18, "half": 0, "empty": 4,
     "lowStockThreshold": 10, "purchaseQty": 10, "purchaseAmount": 13500},
    {"brandId": "b3", "brandName": "Sagarmatha", "full": 7, "half": 1, "empty": 3},
    {"brandId": "other", "brandName": "", "full": 1, "half": 0, "empty": 2}]})";

// What the stock pages read of the app: the staff identity of dealer d1 and the catalogue.
class StockPreviewScope : public QWidget
{
public:
    // The identity is filled in before it is provided. The scope receives the addresses of the two
    // members, so this object has to stay alive while a page or sheet may still look them up.
    explicit StockPreviewScope(QWidget *parent)
        : QWidget(parent)
    {
        // The dealer id d1 is part of the stock paths the fake server answers, so another id here
        // would miss those answers. The can callback grants whatever permission it is asked about.
        m_identity = {.dealerId = [] { return QStringLiteral("d1"); },
                      .userId = [] { return QStringLiteral("u1"); },
                      .name = [] { return QStringLiteral("Hari Thapa"); },
                      .can = [](const QString &) { return true; }};
        ProviderScope &scope = ProviderScope::of(this);
        scope.provide(&m_identity);
        scope.provide(&m_brands);
    }

    BrandCubit &brands() { return m_brands; }
    StaffIdentity &identity() { return m_identity; }

protected:
    StaffIdentity m_identity;
    BrandCubit m_brands;
};

// One of the stock pages above a blank page, once its first answers are in.
class StockPagePreview final : public StockPreviewScope
{
public:
    // The base class is constructed first, so the identity and the brands are already provided
    // when open builds the page; the route's factory reads the dealer id at that moment.
    StockPagePreview(const QString &location, const RenderOptions &options, QWidget *parent)
        : StockPreviewScope(parent)
    {
        // The routes go into the navigator's table before open, which has to find the location
        // there.
        addStockRoutes(m_pages.routes());
        m_pages.open(this, location, {}, options);
        settleUntil(
            [this] {
                // A shown page that is null or of another type fails both casts below, which makes
                // the condition false, so the wait goes on.
                QWidget *shown = DeferredPage::shownPage(m_pages.currentPage());
                // The staff page counts as ready once its pending list is loaded. A failed load
                // does not satisfy this test.
                if (auto *staff = qobject_cast<MyStockPage *>(shown))
                    return staff->pending().state().is<StockPendingLoaded>();
                // The ledger page reads two lists whose answers may come in either order, so both
                // must be loaded before the wait ends.
                auto *tab = qobject_cast<StockLedgerPage *>(shown);
                return tab && tab->ledger().state().is<StockLedgerLoaded>() &&
                       tab->pending().state().is<StockPendingLoaded>();
            },
            3000);
    }

private:
    PreviewNavigator m_pages;
};

// Repeats the pending row m1 (Prima, in, 12 full, 3 empty) and adds a price, a note and a time.
// qtyHalf is not named, so it keeps the model's default.
StockMovementModel previewEntry()
{
    return {.id = QStringLiteral("m1"),
            .brandId = QStringLiteral("b1"),
            .brandNameSnapshot = QStringLiteral("Prima"),
            .direction = QStringLiteral("in"),
            .qtyFull = 12,
            .qtyEmpty = 3,
            .totalPrice = 13500,
            .note = QStringLiteral("From the Birgunj depot"),
            .occurredAt = QDateTime(QDate(2025, 3, 6), QTime(18, 15), Qt::UTC)};
}

// The target's name picks the mode: "stock_entry_sheet" is a new entry with a choice of brands,
// "stock_entry_sheet_view" is read-only, and whatever else arrives here opens previewEntry for
// editing.
QWidget *entrySheet(const QString &target, QWidget *host)
{
    // The sheet is the target itself, so that it is framed as a sheet: what it reads is
    // provided on the host.
    auto &scope = PreviewEnvironment::of(host).keep(std::make_unique<StockPreviewScope>(nullptr));
    // The sheet's parent is the host, not the kept scope, so a lookup from the sheet does not pass
    // through that scope. Both objects are therefore provided again on the host, before the sheet
    // is constructed.
    ProviderScope::of(host).provide(&scope.brands());
    ProviderScope::of(host).provide(&scope.identity());
    const CylinderBrandModel prima =
        CylinderBrandModel::named(QStringLiteral("b1"), QStringLiteral("Prima"));
    StockEntrySheet::Args args;
    if (target == QLatin1String("stock_entry_sheet")) {
        args.brandOptions = {
            prima, CylinderBrandModel::named(QStringLiteral("b2"), QStringLiteral("Nepal Gas"))};
    } else {
        // Edit and view differ only in readOnly; both start from the brand b1, which is also the
        // entry's brandId.
        args = {.initialBrand = prima,
                .editing = true,
                .entry = previewEntry(),
                .readOnly = target == QLatin1String("stock_entry_sheet_view")};
    }
    auto *sheet = new StockEntrySheet(args, host);
    // The new entry is driven as a user would do it: brand, then direction, then save. No quantity
    // is set here, and the fake server is given GET answers only. The chosen b3 is not one of the
    // two brands offered above.
    if (target == QLatin1String("stock_entry_sheet")) {
        sheet->chooseBrand(
            CylinderBrandModel::named(QStringLiteral("b3"), QStringLiteral("Sagarmatha")));
        sheet->setDirection(QStringLiteral("in"));
        sheet->save();
    }
    return sheet;
}

}  // namespace

// Sets up one fake server for whichever target is asked for, then builds that target. The server
// is handed to the environment's keep, since the widget returned goes on using it after this
// function ends.
QWidget *buildStockPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    auto &server = environment.keep(std::make_unique<test::FakePlatformServer>());
    server.on("GET", "/v2/brands", test::ScriptedResponse::json(200, kStockPreviewBrands));
    server.on("GET", "/v2/dealers/d1/stock/pending",
              test::ScriptedResponse::json(200, kStockPreviewPending));
    // The address has to be in place before a page or sheet is built, because the pages start
    // reading as they open.
    environment.serveFrom(server.baseUrl().toString().toUtf8());
    // This answer can still be added after serveFrom, as no widget exists yet that could ask for
    // it.
    server.on("GET", "/v2/dealers/d1/stock",
              test::ScriptedResponse::json(200, kStockPreviewLedger));
    if (target == QLatin1String("my_stock_page"))
        return new StockPagePreview(kMyStockRoute.path(), options, host);
    if (target == QLatin1String("stock_ledger_page"))
        return new StockPagePreview(kStockLedgerRoute.path(), options, host);
    // The save callback answers false without sending anything, so confirming in the preview never
    // reports a written policy.
    if (target == QLatin1String("brand_policy_sheet"))
        return new BrandPolicySheet(
            {.brandName = QStringLiteral("Prima"),
             .threshold = 5,
             .save = [](BrandPolicyChange) -> QCoro::Task<bool> { co_return false; }},
            host);
    // Four brands are passed, but only b1 and b3 are in the second list, so b2 and b4 show the
    // other case. The callback answers false here too.
    if (target == QLatin1String("brand_tracking_sheet"))
        return new BrandTrackingSheet(
            {CylinderBrandModel::named(QStringLiteral("b1"), QStringLiteral("Prima")),
             CylinderBrandModel::named(QStringLiteral("b2"), QStringLiteral("Nepal Gas")),
             CylinderBrandModel::named(QStringLiteral("b3"), QStringLiteral("Sagarmatha")),
             CylinderBrandModel::named(QStringLiteral("b4"), QStringLiteral("Everest Gas"))},
            {QStringLiteral("b1"), QStringLiteral("b3")},
            [](CylinderBrandModel, bool) -> QCoro::Task<bool> { co_return false; }, host);
    // The three entry sheet targets end up here. A newly registered target without a branch of its
    // own above would also land here and open as an edited entry.
    return entrySheet(target, host);
}

void registerStockPreviews(RenderTargetRegistry &registry)
{
    // The list is used twice, to register the names and to mark them for framing as sheets, so the
    // two cannot drift apart. The two page targets are added only to the first.
    const QStringList sheets = {
        QStringLiteral("stock_entry_sheet"),      QStringLiteral("stock_entry_sheet_edit"),
        QStringLiteral("stock_entry_sheet_view"), QStringLiteral("brand_policy_sheet"),
        QStringLiteral("brand_tracking_sheet")};
    registry.add(QStringList{QStringLiteral("my_stock_page"), QStringLiteral("stock_ledger_page")} +
                     sheets,
                 buildStockPreview);
    registry.showInSheet(sheets);
}

}  // namespace vorna::render
