/*
 * Builds the credit pages, tabs and sheets with made-up data so that each can be drawn without the
 * real platform. registerCreditPreviews hands the target names and the builder to the registry.
 * For each target buildCreditPreview first starts a fake server with fixed JSON answers, then
 * creates the widget and, where it loads data, waits until the loading has ended. The environment
 * found through the host keeps the server and other helpers alive after the builder returns. The
 * ids d1, d2, a1, b1 and b2 tie the answers to the widgets, so a change to one has to be made in
 * both places.
 */
#include "credit_preview.h"

#include "features/credit/api/credit_account_ref.h"
#include "features/credit/credit_routes.h"
#include "features/credit/dealer_credit_routes.h"
#include "features/credit/presentation/buyer/my_credit_account_cubit.h"
#include "features/credit/presentation/buyer/my_credit_account_page.h"
#include "features/credit/presentation/buyer/my_credit_list_page.h"
#include "features/credit/presentation/buyer/raise_dispute_bottom_sheet.h"
#include "features/credit/presentation/buyer/settle_intent_bottom_sheet.h"
#include "features/credit/presentation/dealer/credit_entry_sheet.h"
#include "features/credit/presentation/dealer/dealer_credit_account_detail_page.h"
#include "features/credit/presentation/dealer/lend_cylinders_sheet.h"
#include "features/credit/presentation/dealer/dealer_credit_list_cubit.h"
#include "features/credit/presentation/dealer/limit_amount_sheet.h"
#include "features/credit/presentation/dealer/open_credit_account_sheet.h"
#include "features/credit/api/reseller_accounts_tab.h"

#include "features/credit/api/my_credit_cubit.h"

#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include "core/navigation/core_routes.h"
#include "fake_platform_server.h"

#include <QVBoxLayout>

namespace vorna::render {

namespace {

// Three accounts for the buyer's list: one with money due, one in credit with an empty name and
// only a phone, and one at 0 with a long name that tries the row's width.
const char *const kCreditPreviewAccounts = R"({"items": [
  {"id": "a1", "dealerName": "Everest Gas Traders", "balance": 4850},
  {"id": "a2", "name": "", "contactPhone": "9811111111", "balance": -200},
  {"id": "a3", "name": "Sagarmatha Cylinder Suppliers Pvt. Ltd., Baneshwor", "balance": 0}]})";

// The buyer's view of account a1. The figures agree with each other: the first brand's 2 full and
// -1 empty give its total of 1, and the two brand totals of 1 make the 2 cylinders. The entries
// cover four kinds, with and without a note and with a negative amount.
const char *const kCreditPreviewDetail = R"({
  "account": {"id": "a1", "dealerName": "Everest Gas Traders", "name": "Ram Bahadur Shrestha",
    "contactPhone": "9800000000", "address": "Baneshwor-10, Kathmandu", "balance": 4850,
    "cylinders": 2, "depositHeld": 5000, "lentOut": 2, "rate": 1850},
  "perBrand": [
    {"brandName": "Prima Gas", "full": 2, "half": 0, "empty": -1, "total": 1},
    {"brandName": "Nepal Gas", "full": 0, "half": 1, "empty": 0, "total": 1}],
  "transactions": [
    {"kind": "charge", "amount": 3700, "note": "2 refills", "occurredAt": "2025-03-05T04:15:00Z"},
    {"kind": "settlement", "amount": -1500, "occurredAt": "2025-03-03T09:30:00Z"},
    {"kind": "dispute", "note": "One cylinder was half empty when it came.",
     "occurredAt": "2025-03-02T06:00:00Z"},
    {"kind": "lend", "amount": 0, "occurredAt": "2025-03-01T07:45:00Z"}]})";

// The same account as the dealer sees it, with a limit, the cylinders lent by brand and the
// cylinder lines of single entries. One lent brand has 0 out, so that case is present too.
const char *const kCreditPreviewDealerDetail = R"({
  "account": {"id": "a1", "name": "Ram Bahadur Shrestha Kirana Pasal", "contactPhone": "9800000000",
    "address": "Baneshwor-10, Kathmandu", "balance": 4850, "cylinders": 2, "depositHeld": 5000,
    "lentOut": 2, "rate": 1850, "limitAmount": 10000, "lentSince": "2025-01-20T05:00:00Z"},
  "perBrand": [{"brandName": "Prima Gas", "full": 2, "half": 0, "empty": -1, "total": 1}],
  "lent": [{"brandId": "b1", "brandName": "Prima Gas", "out": 2},
           {"brandId": "b2", "brandName": "Nepal Gas", "out": 0}],
  "transactions": [
    {"kind": "charge", "amount": 3700, "note": "2 refills", "occurredAt": "2025-03-05T04:15:00Z",
     "cylinders": [{"brandName": "Prima Gas", "type": "full", "qty": 2}]},
    {"kind": "settlement", "amount": -1500, "occurredAt": "2025-03-03T09:30:00Z"},
    {"kind": "dispute", "note": "One cylinder was half empty.", "occurredAt": "2025-03-02T06:00:00Z"},
    {"kind": "lend", "amount": 0, "deposit": 5000, "cylQty": 2, "occurredAt": "2025-03-01T07:45:00Z",
     "cylinders": [{"brandName": "Prima Gas", "qty": 2}]}]})";

// Brands b1 and b2 carry the same ids as in the dealer's lent list. The second has a long name
// here, to try the width of a row.
const char *const kCreditPreviewStock = R"({"items": [], "balances": [
  {"brandId": "b1", "brandName": "Prima Gas", "full": 12},
  {"brandId": "b2", "brandName": "Nepal Gas Company Limited, Balaju", "full": 3},
  {"brandId": "other", "brandName": "Other", "full": 1}]})";

// The totals are written by hand and have to follow the rows: 4850 + 0 + 12500 = 17350
// outstanding, 2 + 1 = 3 lent out and 5000 + 2500 = 7500 in deposits over 2 accounts. Only the row
// with 64 days counts towards over60Total, hence 4850.
const char *const kCreditPreviewDealerAccounts = R"({"items": [
  {"id": "a1", "name": "Ram Bahadur Shrestha Kirana Pasal", "contactPhone": "9800000000",
   "rate": 1850, "balance": 4850, "cylinders": 2, "ageDays": 64, "lentOut": 2, "depositHeld": 5000},
  {"id": "a2", "name": "", "contactPhone": "9811111111", "balance": 0, "cylinders": -2,
   "ageDays": 0},
  {"id": "a3", "name": "Sita Gas Store", "contactPhone": "9822222222", "rate": 1800,
   "balance": 12500, "cylinders": 0, "ageDays": 12, "lentOut": 1, "depositHeld": 2500}],
  "page": 1, "hasMore": false, "outstandingFiltered": 17350, "over60Total": 4850,
  "lentOutTotal": 3, "depositHeldTotal": 7500, "lentAccounts": 2})";

// Owns the fake server, so the answers last as long as this object is kept.
class CreditPreviewPlatform final
{
public:
    explicit CreditPreviewPlatform(PreviewEnvironment &environment)
    {
        // Points the environment at the fake server's address; this has to happen before a widget
        // sends its first request.
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        m_server.on("GET", "/v2/me/credit",
                    test::ScriptedResponse::json(200, kCreditPreviewAccounts));
        m_server.on("GET", "/v2/me/credit/a1",
                    test::ScriptedResponse::json(200, kCreditPreviewDetail));
        m_server.on("GET", "/v2/dealers/d1/credit-accounts",
                    test::ScriptedResponse::json(200, kCreditPreviewDealerAccounts));
        // The second dealer exists only to give an empty list.
        m_server.on("GET", "/v2/dealers/d2/credit-accounts",
                    test::ScriptedResponse::json(200, R"({"items": []})"));
        m_server.on("GET", "/v2/dealers/d1/credit-accounts/a1",
                    test::ScriptedResponse::json(200, kCreditPreviewDealerDetail));
        m_server.on("GET", "/v2/dealers/d1/stock",
                    test::ScriptedResponse::json(200, kCreditPreviewStock));
    }

private:
    test::FakePlatformServer m_server;
};

// Hosts a routed page: the page is opened by its location, as in the app, and gets its argument
// through extra.
class CreditPagePreview final : public QWidget
{
public:
    CreditPagePreview(const QString &location, std::any extra, const RenderOptions &options,
                      QWidget *parent)
        : QWidget(parent)
    {
        // Both sets of routes are added before open(), which needs the location to be known.
        addBuyerCreditRoutes(m_pages.routes());
        addDealerCreditRoutes(m_pages.routes());
        m_pages.open(this, location, std::move(extra), options);
    }

    // The waits below check the result for null before they look at the page's cubit.
    template <typename Page> Page *page() const { return m_pages.page<Page>(); }

private:
    PreviewNavigator m_pages;
};

}  // namespace

// Each name must be one that buildCreditPreview recognises, by full match or by prefix and suffix;
// for any other name it returns null.
QStringList creditPreviewTargets()
{
    return {
        QStringLiteral("my_credit_list_page"),        QStringLiteral("my_credit_account_page"),
        QStringLiteral("raise_dispute_sheet"),        QStringLiteral("settle_intent_sheet"),
        QStringLiteral("dealer_credit_account_page"), QStringLiteral("limit_amount_sheet"),
        QStringLiteral("reseller_accounts_tab"),      QStringLiteral("reseller_accounts_tab_lent"),
        QStringLiteral("credit_entry_sheet"),         QStringLiteral("lend_sheet"),
        QStringLiteral("lend_sheet_take_back"),       QStringLiteral("lend_sheet_keep"),
        QStringLiteral("reseller_accounts_tab_empty"), QStringLiteral("open_credit_account_sheet")};
}

// Returns the widget for target, created under host, or null for an unknown name. Targets that
// fetch data are returned only after settleUntil, so they are not drawn in their loading state.
QWidget *buildCreditPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // Done first for every target, since some widgets ask for data as soon as they exist. The
    // environment keeps the object because the server must still answer after this function has
    // returned.
    environment.keep(std::make_unique<CreditPreviewPlatform>(environment));
    if (target == QLatin1String("my_credit_list_page")) {
        auto *preview = new CreditPagePreview(kMyCreditListRoute.path(), {}, options, host);
        // The wait ends on any state other than initial and loading, so a load that fails ends it
        // as well and is drawn as it is.
        settleUntil([preview] {
            auto *page = preview->page<MyCreditListPage>();
            return page && !page->cubit().state().is<MyCreditInitial>() &&
                   !page->cubit().state().is<MyCreditLoading>();
        });
        return preview;
    }
    if (target == QLatin1String("my_credit_account_page")) {
        // The extra is the account id; a1 is the only one with a detail answer on the buyer's
        // path.
        auto *preview = new CreditPagePreview(kMyCreditAccountRoute.path(), QStringLiteral("a1"),
                                              options, host);
        settleUntil([preview] {
            auto *page = preview->page<MyCreditAccountPage>();
            return page && !page->cubit().state().is<MyCreditAccountInitial>() &&
                   !page->cubit().state().is<MyCreditAccountLoading>();
        });
        return preview;
    }
    if (target == QLatin1String("dealer_credit_account_page")) {
        // Dealer and account together lead to the served path of d1 and a1; another pair has no
        // answer set up here.
        auto *preview = new CreditPagePreview(
            kDealerCreditAccountDetailRoute.path(),
            CreditAccountRef{.dealerId = QStringLiteral("d1"), .accountId = QStringLiteral("a1")},
            options, host);
        settleUntil([preview] {
            auto *page = preview->page<DealerCreditAccountDetailPage>();
            return page && !page->cubit().state().is<DealerCreditAccountInitial>() &&
                   !page->cubit().state().is<DealerCreditAccountLoading>();
        });
        return preview;
    }
    // One branch serves three names: the plain one shows all accounts of d1, the one ending in
    // _lent starts on the lent filter, and the one ending in _empty changes the dealer.
    if (target.startsWith(QLatin1String("reseller_accounts_tab"))) {
        const bool lent = target.endsWith(QLatin1String("_lent"));
        // d2 has no accounts yet: the empty view with its "Open account".
        const bool empty = target.endsWith(QLatin1String("_empty"));
        auto *tab = new ResellerAccountsTab(empty ? QStringLiteral("d2") : QStringLiteral("d1"),
                                            lent ? QStringLiteral("lent") : QStringLiteral("all"),
                                            host);
        // A failed load counts as settled too, otherwise the wait would go on for a state that
        // does not come.
        settleUntil([tab] {
            return tab->cubit().state().status == PagedListStatus::loaded ||
                   tab->cubit().state().status == PagedListStatus::failed;
        });
        return tab;
    }
    if (target == QLatin1String("credit_entry_sheet")) {
        // The rate of 1850 is the one account a1 has in the answers above.
        auto *sheet = new CreditEntrySheet(QStringLiteral("d1"), 1850, host);
        settleUntil([sheet] { return !sheet->loading(); });
        return sheet;
    }
    if (target.startsWith(QLatin1String("lend_sheet"))) {
        // The plain name lend_sheet has neither suffix and so falls through to lend.
        const LendSheetMode mode = target.endsWith(QLatin1String("take_back")) ? LendSheetMode::takeBack
                                   : target.endsWith(QLatin1String("keep"))    ? LendSheetMode::keep
                                                                               : LendSheetMode::lend;
        // The figures fit account a1: 5000 held for 2 cylinders lent out is 2500 for each.
        auto *sheet = new LendCylindersSheet(
            {.mode = mode,
             .dealerId = QStringLiteral("d1"),
             .lent = {{.brandId = QStringLiteral("b1"), .brandName = QStringLiteral("Prima Gas"),
                       .out = 2}},
             .depositHeld = 5000,
             .lentOut = 2,
             .depositPerCylinder = 2500,
             .rate = 1850},
            host);
        settleUntil([sheet] { return !sheet->loading(); });
        // One cylinder is chosen so that the sheet is drawn with a quantity filled in. The options
        // are read only after loading, and the check is needed because front() on an empty list is
        // undefined.
        if (!sheet->options().empty())
            sheet->setQuantity(sheet->options().front().brandId, 1);
        return sheet;
    }
    if (target == QLatin1String("limit_amount_sheet"))
        return new LimitAmountSheet(host);
    if (target == QLatin1String("open_credit_account_sheet")) {
        // The sheet holds only a reference to the cubit, so the environment keeps the cubit alive;
        // a local one would be gone when this function returns.
        auto &list = environment.keep(std::make_unique<DealerCreditListCubit>(QStringLiteral("d1")));
        return new OpenCreditAccountSheet(list, host);
    }
    if (target == QLatin1String("raise_dispute_sheet"))
        return new RaiseDisputeBottomSheet(host);
    // The amount is the balance of account a1.
    if (target == QLatin1String("settle_intent_sheet"))
        return new SettleIntentBottomSheet(4850, host);
    return nullptr;
}

// Every target shares the one builder. The second list names those to be shown inside a sheet; the
// three pages and the three tab variants are left out of it. A new sheet target has to be added
// both here and in creditPreviewTargets.
void registerCreditPreviews(RenderTargetRegistry &registry)
{
    registry.add(creditPreviewTargets(), buildCreditPreview);
    registry.showInSheet({QStringLiteral("raise_dispute_sheet"),
                          QStringLiteral("settle_intent_sheet"),
                          QStringLiteral("limit_amount_sheet"), QStringLiteral("credit_entry_sheet"),
                          QStringLiteral("lend_sheet"), QStringLiteral("lend_sheet_take_back"),
                          QStringLiteral("lend_sheet_keep"),
                          QStringLiteral("open_credit_account_sheet")});
}

}  // namespace vorna::render
