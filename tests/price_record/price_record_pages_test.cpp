// The pages over the real routes, holders and repositories: the sync panel on the prices
// page, the coordinates editor, the gas-buyers record's export and the TV display.
#include "features/noc_admin/presentation/noc_admin_sync_panel.h"
#include "features/noc_admin/presentation/noc_location_coordinates_edit_page.h"
#include "features/noc_admin/presentation/noc_location_coordinates_page.h"
#include "features/noc_list/presentation/noc_list_files.h"
#include "features/noc_list/presentation/noc_list_page.h"
#include "features/noc_price/api/noc_price_cubit.h"
#include "features/noc_price/presentation/noc_price_by_location_page.h"
#include "features/tv_display/presentation/tv_display_page.h"

#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/vorna_table_view.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "fake_active_role.h"
#include "l10n_test_support.h"
#include "run_task.h"
#include "same_json.h"
#include "test_jwt.h"

#include <QAccessible>
#include <QFile>
#include <QTest>

#include <nlohmann/json.hpp>

namespace vorna {
// Declared by hand instead of through a header, so the parameter lists here must match the
// definitions; a mismatch shows up as a link error, not a compile error.
void registerNocPriceHolder(FeatureRegistry &registry);
void registerNocPriceFeature(FeatureRegistry &registry);
void registerNocAdminFeature(FeatureRegistry &registry);
void addNocAdminRoutes(RouteTable &routes);
void addNocListRoutes(RouteTable &routes);
void addTvDisplayRoutes(RouteTable &routes);
}  // namespace vorna

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// One depot has coordinates and one has none. The panel test counts on that for its "1 of 2", and
// the map test on Pokhara being second in the list with id 7.
constexpr char kPageDepots[] = R"({"locations": [
    {"id": 12, "name": "Kathmandu", "coordinates": {"latitude": 27.7172, "longitude": 85.324}},
    {"id": 7, "name": "Pokhara"}]})";
constexpr char kPagePrices[] = R"({"fuels": [{"fuel": "lpg", "price": 1850}]})";

// Each test starts with a signed-in session, a shown window whose scope carries session, role and
// holders, and answers for the two price reads. A test scripts its other answers and the stored
// user type before it opens a page.
class PriceRecordPagesTest : public AppFixture
{
protected:
    PriceRecordPagesTest()
    {
        // The expiry is counted from the fixture's clock, not the machine's, so the token has an
        // hour left however long the test really takes.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        registerNocPriceHolder(m_registry);
        registerNocPriceFeature(m_registry);
        registerNocAdminFeature(m_registry);
        ProviderScope::of(&m_root->window).provideSession(&m_session);
        ProviderScope::of(&m_root->window).provide<ActiveRole>(&m_role);
        m_registry.provideTo(&m_root->window, m_session);
        m_registry.addRoutesTo(m_root->routes);
        addNocAdminRoutes(m_root->routes);
        addNocListRoutes(m_root->routes);
        addTvDisplayRoutes(m_root->routes);
        // Start on a route of its own, so that open() pushes its page on top of one that is
        // already there.
        m_root->navigator->go(QStringLiteral("/ProbePage"));
        m_root->window.show();
        AppRootStandIn::settle();
        answer("GET", "/noc-price/locations", kPageDepots);
        answer("GET", "/noc-price/current", kPagePrices);
    }
    ~PriceRecordPagesTest() override
    {
        // The hook outlives the fixture, and a test may have put in a lambda that refers to its
        // own locals. Left in place, it would hand a later test a dangling reference.
        NocListFiles::savePath() = m_savedSavePath;
        // The window is dropped by hand rather than left to member destruction, so that the
        // settling after it runs while the session, the role and the registry still exist.
        m_root.reset();
        AppRootStandIn::settle();
    }
    // Adds the "/v2" prefix itself. Calls made straight on m_server, such as on(), hold() and
    // requestCount(), take the full path instead.
    void answer(const char *method, const char *path, const QByteArray &body, int status = 200)
    {
        m_server.on(method, QByteArray("/v2") + path, ScriptedResponse::json(status, body));
    }
    template <typename Page> Page *open(const QString &path)
    {
        // The lambda captures nothing and takes the navigator and the path as parameters.
        // Parameters are copied into the coroutine's frame, while captures would die with the
        // temporary lambda at the end of this statement, before a suspended push resumes.
        launch([](VornaNavigator *navigator, QString to) -> QCoro::Task<void> {
            co_await navigator->push(std::move(to));
        }(m_root->navigator, path));
        AppRootStandIn::settle();
        // Null when another kind of page is on top, which is why callers assert the result before
        // using it.
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    // Matches the whole text of a label, not a part of it. Visibility is asked relative to root,
    // so a label hidden somewhere below root does not count.
    static bool shows(const QWidget *root, const QString &text)
    {
        for (const KitText *label : root->findChildren<KitText *>()) {
            if (label->text() == text && label->isVisibleTo(root))
                return true;
        }
        return false;
    }
    void tap(QWidget *widget)
    {
        // A failed assertion leaves only this helper; the calling test runs on and fails at its
        // end.
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2,
                                                             widget->height() / 2));
        AppRootStandIn::settle();
    }
    NocPriceCubit &prices() { return read<NocPriceCubit>(&m_root->window); }

    FeatureRegistry m_registry;
    SessionScope m_session;
    // The dealer id "d1" is the one in the scripted "/v2/dealers/d1/..." paths, so the two must
    // change together.
    FakeActiveRole m_role{{.type = UserType::business, .linkedTo = QStringLiteral("d1")}};
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
    // Read by the member initialiser, before a test body can replace the hook, so the destructor
    // has the original to put back.
    NocListFiles::SavePath m_savedSavePath = NocListFiles::savePath();
};

TEST_F(PriceRecordPagesTest, ThePanelShowsASyncThatIsOffWithoutSyncNow)
{
    // m_role stays a business here, so it is the stored user type that lets the panel appear. It
    // has to be set before the page opens.
    m_storage.setUserType(QStringLiteral("admin"));
    answer("GET", "/admin/noc-price/status", R"({"mode": "off", "consecutiveFailures": 3})");
    auto *page = open<NocPriceByLocationPage>(kNocPriceByLocationRoute.path());
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([page] { return page->findChild<NocAdminSyncPanel *>(); }));
    auto *panel = page->findChild<NocAdminSyncPanel *>();
    // The panel exists before its status has arrived, hence a second wait; the texts below depend
    // on the status.
    ASSERT_TRUE(waitUntil([panel] { return panel->cubit().state().status.has_value(); }));
    AppRootStandIn::settle();
    EXPECT_TRUE(shows(panel, QStringLiteral("Sync is off on this server.")));
    EXPECT_TRUE(shows(panel, QStringLiteral("3 failed tries in a row")));
    // With mode "off" the sync button is not built at all, rather than shown disabled, while the
    // device fetch stays on offer.
    EXPECT_FALSE(panel->findChild<CusButton *>(QStringLiteral("nocSyncNow")));
    EXPECT_TRUE(panel->findChild<CusButton *>(QStringLiteral("nocFetchDevice")));
    EXPECT_TRUE(shows(panel, QStringLiteral("Without coordinates: 1 of 2 priced locations.")));
}

TEST_F(PriceRecordPagesTest, ASuccessfulSyncSaysSoAndReadsThePricesAgain)
{
    m_storage.setUserType(QStringLiteral("admin"));
    answer("GET", "/admin/noc-price/status", R"({"mode": "noc"})");
    answer("POST", "/admin/noc-price/sync", R"({"status": {"mode": "noc"}})");
    // Depot 12 is Kathmandu in kPageDepots. It is stored before the page opens, and its prices
    // must be loaded before the tap for the second read to mean anything.
    m_storage.setNocPriceLocation(QStringLiteral("12"));
    auto *page = open<NocPriceByLocationPage>(kNocPriceByLocationRoute.path());
    ASSERT_TRUE(waitUntil([page] {
        return page->findChild<CusButton *>(QStringLiteral("nocSyncNow")) != nullptr;
    }));
    ASSERT_TRUE(prices().state().is<NocPriceLoaded>());
    // Opening the page has already read the prices, so the test compares with this count instead
    // of expecting a fixed number.
    const int readsBefore = m_server.requestCount("GET", "/v2/noc-price/current");
    tap(page->findChild<CusButton *>(QStringLiteral("nocSyncNow")));
    ASSERT_TRUE(waitUntil([this, readsBefore] {
        return m_server.requestCount("GET", "/v2/noc-price/current") > readsBefore;
    }));
    const SnackPanel *snack = currentSnackBar(page);
    ASSERT_TRUE(snack);
    EXPECT_EQ(snack->message(), u"Prices updated.");
}

TEST_F(PriceRecordPagesTest, AMapTapSavesTwoRealsAndTheDepotHolderGetsTheList)
{
    m_storage.setUserType(QStringLiteral("admin"));
    answer("PATCH", "/admin/noc-price/locations/7",
           R"({"id": 7, "coordinates": {"latitude": 27.7172, "longitude": 85.324}})");
    auto *list = open<NocLocationCoordinatesPage>(QStringLiteral("/NocLocationCoordinatesPage"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitUntil([list] { return list->findChild<QWidget *>(QStringLiteral("nocLocation7")); }));
    tap(list->findChild<QWidget *>(QStringLiteral("nocLocation7")));
    auto *edit = qobject_cast<NocLocationCoordinatesEditPage *>(m_root->navigator->currentPage());
    ASSERT_TRUE(edit);
    // Depot 7 came without coordinates, so the editor starts with empty fields and what they hold
    // later can only come from the map tap.
    EXPECT_TRUE(edit->latitudeField()->text().isEmpty());
    edit->tapMap(GeoPoint(27.7172, 85.324));
    EXPECT_EQ(edit->latitudeField()->text(), u"27.7172");
    EXPECT_EQ(edit->longitudeField()->text(), u"85.324");
    tap(edit->findChild<CusButton *>(QStringLiteral("nocCoordsSave")));
    // Saving must lead back to the very page object the editor was opened from, not to a new list
    // page.
    ASSERT_TRUE(waitUntil([this, list] { return m_root->navigator->currentPage() == list; }));
    // Relies on the PATCH being the last request. If saving also read the list again, back() would
    // be that read and the comparison below would fail.
    const RecordedRequest &patch = m_server.requests().back();
    EXPECT_TRUE(sameJson(ordered_json::parse(patch.body.toStdString()),
                         ordered_json::parse(R"({"latitude":27.7172,"longitude":85.324})")));
    // The shared price holder must know the new coordinates without a reload: still two depots,
    // and the second, Pokhara, now has its pair.
    ASSERT_EQ(prices().locations().size(), 2u);
    EXPECT_TRUE(prices().locations()[1].hasCoordinates());
}

TEST_F(PriceRecordPagesTest, AnotherRoleSeesOnlyThatThePageIsForAdministrators)
{
    m_storage.setUserType(QStringLiteral("business"));
    // Forgets the requests made while the fixture was set up, so the zero below speaks for this
    // page alone.
    m_server.clearRequests();
    auto *list = open<NocLocationCoordinatesPage>(QStringLiteral("/NocLocationCoordinatesPage"));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->findChild<QWidget *>(QStringLiteral("nocAdminOnly")));
    EXPECT_EQ(m_server.requestCount("GET", "/v2/noc-price/locations"), 0);
}

TEST_F(PriceRecordPagesTest, AOneDayPdfIsSavedAsTheServersBytes)
{
    answer("GET", "/dealers/d1/noc-list", R"({"rows": [{"serial": 1, "businessDate":
        "2026-01-01", "name": "", "qty": 1, "amount": 1850, "missingContact": true}],
        "totals": {"qty": 1, "amount": 1850}, "hasAddress": true})");
    // The length is given because the bytes contain a zero: 8 for "%PDF-1.7", 1 for the newline, 3
    // escaped bytes and 4 for " end" make 16. Without it the array would end after 9 bytes.
    const QByteArray pdf("%PDF-1.7\n\x00\xff\x10 end", 16);
    m_server.on("GET", "/v2/dealers/d1/noc-list/export", ScriptedResponse::json(200, pdf));
    QString suggested;
    const QString target = m_folder.filePath(QStringLiteral("record.pdf"));
    // Takes the place of asking where to save: it notes the proposed name and answers with a path
    // in the test's folder.
    NocListFiles::savePath() = [&suggested, target](QWidget *, const QString &name) {
        suggested = name;
        return target;
    };
    auto *page = open<NocListPage>(QStringLiteral("/NocListPage"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([page] { return page->pdfButton() != nullptr; }));
    AppRootStandIn::settle();
    ASSERT_TRUE(page->table());
    // The answer has one row and the model two, so the table adds a row of its own.
    EXPECT_EQ(page->table()->model()->rowCount(), 2);
    // Holding the answer back freezes the export halfway. Both buttons must then be disabled, so
    // that no second export can start, but only the one that was tapped shows as busy.
    m_server.hold("GET", "/v2/dealers/d1/noc-list/export");
    tap(page->pdfButton());
    ASSERT_TRUE(waitUntil([this] { return m_server.heldCount() == 1; }));
    AppRootStandIn::settle();
    EXPECT_TRUE(page->pdfButton()->args().disabled);
    EXPECT_TRUE(page->pdfButton()->args().busy);
    EXPECT_TRUE(page->excelButton()->args().disabled);
    EXPECT_FALSE(page->excelButton()->args().busy);
    m_server.releaseHeld();
    // A proposed name means the answer came and the hook was asked, but the file is written only
    // after the hook returns. The settling that follows gives that write its turn before the file
    // is read.
    ASSERT_TRUE(waitUntil([&suggested] { return !suggested.isEmpty(); }));
    AppRootStandIn::settle();
    EXPECT_EQ(suggested, u"gas-buyers-record-2026-01-01.pdf");
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Compared byte for byte; the zero and the 0xff would not survive a detour through text.
    EXPECT_EQ(saved.readAll(), pdf);
    EXPECT_FALSE(page->pdfButton()->args().disabled);
    // A range with two different ends puts both dates in the name, joined by an underscore, where
    // the single day above gave its date once.
    EXPECT_EQ(nocListFileName(QStringLiteral("2025-03-01"), QStringLiteral("2025-03-07"),
                              QStringLiteral("xlsx")),
              u"gas-buyers-record-2025-03-01_2025-03-07.xlsx");
}

// The preview table's headings, painted and on the accessibility tree, follow the language.
TEST_F(PriceRecordPagesTest, ThePreviewTableHeadsItsColumnsForTheEyeAndTheScreenReader)
{
    answer("GET", "/dealers/d1/noc-list", R"({"rows": [{"serial": 1, "businessDate":
        "2026-01-01", "name": "Ram", "phone": "98", "qty": 1, "amount": 1850}],
        "totals": {"qty": 1, "amount": 1850}, "hasAddress": true})");
    auto *page = open<NocListPage>(QStringLiteral("/NocListPage"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([page] { return page->table() != nullptr; }));
    // In column order, since the loop below matches each key with the column of the same index. A
    // column added, removed or moved needs the same change here.
    const std::vector<std::string> keys = {"nocColSerial", "nocColDate",  "nocColName",
                                           "nocColAddress", "nocColPhone", "nocColQty",
                                           "nocColRate",   "nocColAmount", "nocColSign"};
    for (const std::string locale : {"en", "ne"}) {
        SCOPED_TRACE(locale);
        // The language changes while the page stays open, so the headings must follow in place,
        // without the page being opened again.
        m_root->language->changeLanguage(QLocale(QString::fromStdString(locale)));
        AppRootStandIn::settle();
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(page->table());
        ASSERT_TRUE(node && node->tableInterface());
        // Asserted rather than expected, because the loop indexes the columns by the number of
        // keys.
        ASSERT_EQ(node->tableInterface()->columnCount(), int(keys.size()));
        for (std::size_t column = 0; column < keys.size(); ++column) {
            // The expected text comes from the catalogue, so rewording a translation does not
            // break the test. The painted title and the accessible description must both equal it.
            const QString heading = catalogueText(locale, keys[column]);
            EXPECT_EQ(page->table()->columns()[column].title, heading);
            EXPECT_EQ(node->tableInterface()->columnDescription(int(column)), heading);
        }
    }
}

TEST_F(PriceRecordPagesTest, ACustomRangeSpansAtMostNinetyThreeDays)
{
    answer("GET", "/dealers/d1/noc-list", R"({"rows": []})");
    auto *page = open<NocListPage>(QStringLiteral("/NocListPage"));
    ASSERT_TRUE(page);
    const QDate start(2025, 1, 1);
    // Both ends count: start plus 93 is a span of 94 days and is refused with a message, while
    // start plus 92 is exactly 93 days. From 1 January 2025 that ends on 3 April.
    EXPECT_FALSE(page->pickCustom(start, start.addDays(93)));
    EXPECT_EQ(currentSnackBar(page)->message(), u"Pick a date range of up to 3 months.");
    EXPECT_TRUE(page->pickCustom(start, start.addDays(92)));
    ASSERT_TRUE(waitUntil([page] { return page->cubit()->state().is<NocListLoaded>(); }));
    EXPECT_EQ(nocListRangeOf(page->cubit()->state()).to, u"2025-04-03");
}

TEST_F(PriceRecordPagesTest, WithoutADealerThePagesSaySoAndAskNothing)
{
    // Cleared before either page opens, so both find a role without a dealer from the start.
    m_role.values.linkedTo.clear();
    m_server.clearRequests();
    auto *record = open<NocListPage>(QStringLiteral("/NocListPage"));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->findChild<QWidget *>(QStringLiteral("nocListNoDealer")));
    auto *tv = open<TvDisplayPage>(QStringLiteral("/TvDisplayPage"));
    ASSERT_TRUE(tv);
    EXPECT_TRUE(tv->findChild<QWidget *>(QStringLiteral("tvNoDealer")));
    // Other requests may still go out; only those under the dealers' path, which would need an id,
    // are ruled out.
    for (const RecordedRequest &request : m_server.requests())
        EXPECT_FALSE(request.path.startsWith("/v2/dealers")) << request.path.constData();
}

TEST_F(PriceRecordPagesTest, ALinkedTvClearsTheCodeAndSaysSo)
{
    constexpr char kPath[] = "/v2/dealers/d1/tv-displays";
    m_server.on("GET", kPath, ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("POST", kPath, ScriptedResponse::json(200, "{}"));
    auto *page = open<TvDisplayPage>(QStringLiteral("/TvDisplayPage"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([page] { return !page->cubit()->state().loading; }));
    // The field filters what is put into it: the exclamation mark is dropped, the hyphen and the
    // rest stay.
    page->codeField()->setText(QStringLiteral("ab12-cd!"));
    EXPECT_EQ(page->codeField()->text(), u"ab12-cd");
    // The list answer changes before the tap, so the read that follows the link finds a display
    // where the first read found none.
    m_server.on("GET", kPath, ScriptedResponse::json(200, R"({"items": [{"id": "t"}]})"));
    tap(page->findChild<CusButton *>(QStringLiteral("tvConnect")));
    ASSERT_TRUE(waitUntil([this, kPath] { return m_server.requestCount("POST", kPath) == 1; }));
    // The clock may move only once the timer is set. Advanced earlier, the timer would start from
    // the later time and stay pending, and justLinked would never come.
    ASSERT_TRUE(waitUntil([this] { return m_clock.hasTimerDueIn(TvDisplayCubit::kLinkSettle); }));
    m_clock.advance(TvDisplayCubit::kLinkSettle);
    ASSERT_TRUE(waitUntil([page] { return page->cubit()->state().justLinked; }));
    AppRootStandIn::settle();
    EXPECT_TRUE(page->codeField()->text().isEmpty());
    EXPECT_EQ(currentSnackBar(page)->message(),
              u"TV connected. It shows your board in a few seconds.");
}

}  // namespace
}  // namespace vorna::test
