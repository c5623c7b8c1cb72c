// The partnership leads and the demand hotspots: what is read, what the administrator sees
// through the real routes, holders and repositories, and what marking a lead contacted sends.
#include "features/admin_console/admin_console_routes.h"
#include "features/admin_console/data/models/admin_coverage_lead.h"
#include "features/admin_console/data/models/admin_demand_hotspot.h"
#include "features/admin_console/presentation/views/admin_coverage_queue_page.h"
#include "features/admin_console/presentation/views/admin_demand_hotspots_page.h"
#include "features/admin_console/presentation/widgets/admin_console_parts.h"

#include "features/admin_console/presentation/views/admin_page.h"

#include "core/frame/vorna_icon_button.h"
#include "core/notifications/notification_opener.h"
#include "core/notifications/notification_target.h"
#include "core/notifications/opener_identity.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/navigation/core_routes.h"
#include "core/network/json_read.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/keyed_empty_data.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Pins how far the lead and hotspot models bend: a value of the wrong shape at the top of a lead
// or hotspot mostly falls back to a default, while a wrong type inside a number, a coordinate or a
// list item throws ModelFormatError.
TEST(AdminLeadModelsTest, ReadLeadsAndHotspotsAsSent)
{
    // A null "_id" counts as absent, so the reader falls back to "id", and the number 12 becomes
    // the text "12". The coverage was not sent and reads as "unknown".
    const AdminCoverageLeadModel byId =
        AdminCoverageLeadModel::fromMap(ordered_json::parse(R"({"_id": null, "id": 12, "state": "contacted"})"));
    EXPECT_EQ(byId.id, u"12");
    EXPECT_TRUE(byId.isContacted());
    EXPECT_EQ(byId.coverage, u"unknown");
    // An empty object is still a lead: its id is empty and it is not contacted, rather than the
    // read throwing.
    const AdminCoverageLeadModel bare = AdminCoverageLeadModel::fromMap(ordered_json::object());
    EXPECT_EQ(bare.id, u"");
    EXPECT_FALSE(bare.isContacted());
    const AdminCoverageLeadPage page =
        AdminCoverageLeadPage::fromMap(ordered_json::parse(R"({"items": [{"_id": "l1"}], "hasMore": true})"));
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_TRUE(page.hasMore);
    // Only a JSON boolean turns hasMore on. The text "yes" reads as false, so no further page
    // would be offered.
    EXPECT_FALSE(AdminCoverageLeadPage::fromMap(ordered_json::parse(R"({"hasMore": "yes"})")).hasMore);
    // The page itself must be an object. A bare list throws instead of reading as an empty page.
    EXPECT_THROW(AdminCoverageLeadPage::fromMap(ordered_json::array()), ModelFormatError);

    // A fully filled hotspot. The count 3.9 is cut to 3, not rounded to 4.
    const AdminDemandHotspot placed = AdminDemandHotspot::fromMap(ordered_json::parse(
        R"({"label": "Budhanilkantha", "center": {"lat": 27.78, "lng": 85.36}, "waiting": 3.9,
            "lastRequestAt": "2026-12-17T10:00:00Z", "leads": [{"_id": "l1"}], "status": "open"})"));
    EXPECT_TRUE(placed.hasCenter);
    EXPECT_DOUBLE_EQ(placed.latitude, 27.78);
    EXPECT_EQ(placed.waiting, 3);
    ASSERT_TRUE(placed.lastRequestAt);
    // Compared in UTC, so the result does not depend on the time zone of the machine that runs the
    // test.
    EXPECT_EQ(placed.lastRequestAt->toUTC(), QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(placed.leads.size(), 1u);
    // A centre that is text, a date that cannot be parsed and leads that are a number each read as
    // not given. The latitude then stays 0, so callers must ask hasCenter before they use it.
    const AdminDemandHotspot nowhere =
        AdminDemandHotspot::fromMap(ordered_json::parse(R"({"center": "here", "lastRequestAt": "soon", "leads": 4})"));
    EXPECT_FALSE(nowhere.hasCenter);
    EXPECT_EQ(nowhere.latitude, 0);
    EXPECT_FALSE(nowhere.lastRequestAt);
    EXPECT_TRUE(nowhere.leads.empty());
    // Here the leniency ends: a count sent as text, a centre object whose lat is text, and a lead
    // that is not an object each throw.
    EXPECT_THROW(AdminDemandHotspot::fromMap(ordered_json::parse(R"({"waiting": "3"})")), ModelFormatError);
    EXPECT_THROW(AdminDemandHotspot::fromMap(ordered_json::parse(R"({"center": {"lat": "27"}})")), ModelFormatError);
    EXPECT_THROW(AdminDemandHotspot::fromMap(ordered_json::parse(R"({"leads": [1]})")), ModelFormatError);
}

// A fixed administrator role. Both setters do nothing, so nothing a page does during a test can
// move the user out of the admin role.
class LeadsRole final : public ActiveRole
{
public:
    UserType userType() const override { return UserType::admin; }
    UserType displayUserType() const override { return UserType::admin; }
    QString phoneNumber() const override { return {}; }
    void setActiveUserType(UserType, const std::optional<QString> &) override {}
    void updateIsLinkedTo() override {}
};

// Runs the real admin pages in an app root against the scripted server. A test scripts its answers
// first, then opens a page by its route, waits on the page's cubit, calls settle() and only then
// reads texts or taps buttons.
class AdminLeadsPagesTest : public AppFixture
{
protected:
    AdminLeadsPagesTest()
    {
        // The token expires 3600 seconds after the fixture's own clock, not the system's, so the
        // session counts as valid however that clock is set.
        signIn(jwt({{"sub", "a1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        // The routes and the role must be in place before the first open(), since the pages are
        // reached by route and look the role up from the window.
        addAdminConsoleRoutes(m_root->routes);
        ProviderScope::of(&m_root->window).provide<ActiveRole>(&m_role);
    }
    // The root is dropped by hand so that settle() runs after the window is gone but while the
    // base fixture still stands.
    ~AdminLeadsPagesTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }

    // Goes to a location and waits until the current page is a Page. It returns null when that
    // never happens, so callers assert the result before using it.
    template <typename Page> Page *open(const QString &location)
    {
        m_root->open(location);
        // The outcome of the wait is not looked at; the cast after it decides what the caller
        // gets.
        waitUntil([this] { return qobject_cast<Page *>(m_root->navigator->currentPage()); });
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    // The recorded requests for one method and path, in the order the server lists them. The query
    // is kept apart in rawQuery, so the reads of page 1 and page 2 both match the same path.
    QList<RecordedRequest> sent(const QByteArray &method, const QByteArray &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == method && request.path == path)
                found << request;
        }
        return found;
    }
    // Collects the texts a user would see. Visibility is asked relative to the window, so a hidden
    // part is left out even though its widget exists, and the window itself need not be on screen.
    static QStringList texts(const QWidget *page)
    {
        QStringList shown;
        for (const KitText *text : page->findChildren<KitText *>()) {
            if (text->isVisibleTo(page->window()))
                shown << text->text();
        }
        return shown;
    }
    // Finds buttons by label or by accessible name, so one that carries its wording only for
    // accessibility is found too. Visibility is not checked here.
    static QList<CusButton *> buttons(const QWidget *page, const QString &label)
    {
        QList<CusButton *> found;
        for (CusButton *button : page->findChildren<CusButton *>()) {
            if (button->args().label == label || button->accessibleName() == label)
                found << button;
        }
        return found;
    }
    // The message of the current snack bar, or an empty string when there is none, which lets
    // tests wait for it to become non-empty.
    QString snack() const
    {
        SnackPanel *bar = currentSnackBar(&m_root->window);
        return bar ? bar->message() : QString();
    }

    // The window holds a pointer to the role, so the role is declared before m_root: members are
    // destroyed in reverse order, and the role must outlive the window.
    LeadsRole m_role;
    // Says the notification is opened by an administrator. The other two callbacks stay empty;
    // only the notification test hands this to the window.
    OpenerIdentity m_identity{.current = [] { return NotificationAudience::admin; },
                              .refreshIdentity = {},
                              .switchRole = {}};
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

// Follows the queue from its first page to its last, and checks the wording, chip tones and
// buttons against the leads that were sent.
TEST_F(AdminLeadsPagesTest, CoverageQueueShowsEachLeadAndPagesOn)
{
    // One handler serves both pages and tells them apart by the query. The second answer leaves
    // out hasMore, which reads as false and ends the paging.
    m_server.onRequest("GET", "/v2/admin/partnership-leads", [](const RecordedRequest &request) {
        if (request.rawQuery.contains("page=2"))
            return ScriptedResponse::json(200, R"({"items": [{"_id": "l3", "areaLabel": "Lalitpur", "state": "new"}]})");
        return ScriptedResponse::json(200, R"({"hasMore": true, "items": [
            {"_id": "l1", "shopName": "Gas Ghar", "areaLabel": "Baneshwor", "contactName": "Ram",
             "state": "seen", "coverage": "no_dealer", "note": "Has a van"},
            {"id": "l2", "areaLabel": "Kirtipur", "contactName": "Sita", "state": "contacted",
             "coverage": "blocked_dealer"}]})");
    });
    auto *queue = open<AdminCoverageQueuePage>(kAdminCoverageQueueRoute.path());
    ASSERT_TRUE(queue);
    // Reading the texts before the cubit is loaded would find a page without its leads.
    ASSERT_TRUE(waitUntil([queue] { return queue->cubit().state().status == PagedListStatus::loaded; }));
    AppRootStandIn::settle();
    const QStringList shown = texts(queue);
    // Each text must match a whole label, not a part of one. A lead with a shop shows shop and
    // area joined; one without a shop shows the area alone. The contact line keeps its separator
    // because no phone was sent. The dots are not ASCII, hence fromUtf8.
    for (const char *text : {"Gas Ghar · Baneshwor", "No dealer here — real opportunity", "Ram · ",
                             "Has a van", "State: seen", "Kirtipur", "A dealer covers this, but is blocked (billing)",
                             "Sita · ", "State: contacted"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    const QList<AdminChip *> chips = queue->findChildren<AdminChip *>();
    // Asserted before the chips are indexed. An area without a dealer gets the accent tone, one
    // with a blocked dealer the danger tone.
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0]->tone(), ChipTone::accent);
    EXPECT_EQ(chips[1]->tone(), ChipTone::danger);
    // Two leads but one button, since the second is already contacted.
    EXPECT_EQ(buttons(queue, QStringLiteral("Mark contacted")).size(), 1);
    ASSERT_EQ(sent("GET", "/v2/admin/partnership-leads").size(), 1);
    // The whole query is compared, so the page size of 50 and the order of the parameters are
    // pinned as well.
    EXPECT_EQ(sent("GET", "/v2/admin/partnership-leads")[0].rawQuery, "limit=50&page=1");

    ASSERT_TRUE(queue->moreButton());
    QTest::mouseClick(queue->moreButton(), Qt::LeftButton);
    // Two leads from the first page and one from the second make three: the next page is added to
    // the list and does not replace it.
    ASSERT_TRUE(waitUntil([queue] { return queue->cubit().state().items.size() == 3; }));
    AppRootStandIn::settle();
    EXPECT_EQ(sent("GET", "/v2/admin/partnership-leads").last().rawQuery, "limit=50&page=2");
    // The third lead came without a coverage, which the model reads as "unknown" and the page puts
    // in these words.
    EXPECT_TRUE(texts(queue).contains(QStringLiteral("No location on file")));
    // With no further page the button is gone altogether, not just disabled.
    EXPECT_FALSE(queue->moreButton());
}

// Taps the same button twice: first the server fails, then it accepts. The list may change only
// after the second.
TEST_F(AdminLeadsPagesTest, MarkingALeadContactedReloadsAndAFailureSaysSo)
{
    // Stands for what the server has stored. The handler captures it by reference, so flipping it
    // later changes what the next read returns.
    bool marked = false;
    m_server.onRequest("GET", "/v2/admin/partnership-leads", [&marked](const RecordedRequest &) {
        return ScriptedResponse::json(200, marked ? R"({"items": [{"_id": "l1", "areaLabel": "Baneshwor", "state": "contacted"}]})"
                                                  : R"({"items": [{"_id": "l1", "areaLabel": "Baneshwor", "state": "new"}]})");
    });
    // Answers are used in order: the first PATCH gets the 500, the second succeeds.
    m_server.onSequence("PATCH", "/v2/admin/partnership-leads/l1",
                        {ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"), ScriptedResponse::json(200, "{}")});
    auto *queue = open<AdminCoverageQueuePage>(kAdminCoverageQueueRoute.path());
    ASSERT_TRUE(queue);
    ASSERT_TRUE(waitUntil([queue] { return queue->cubit().state().status == PagedListStatus::loaded; }));
    AppRootStandIn::settle();

    QList<CusButton *> mark = buttons(queue, QStringLiteral("Mark contacted"));
    ASSERT_EQ(mark.size(), 1);
    QTest::mouseClick(mark[0], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), QStringLiteral("Something went wrong. Please try again."));
    // After the failure the button is still there for another try, and the list was not read
    // again: the only GET is the one from opening the page.
    EXPECT_EQ(buttons(queue, QStringLiteral("Mark contacted")).size(), 1);
    EXPECT_EQ(sent("GET", "/v2/admin/partnership-leads").size(), 1);

    // Set before the tap, because the reload that follows the successful PATCH must already find
    // the lead contacted.
    marked = true;
    // Looked up again rather than reusing the earlier pointer, as the page may have rebuilt its
    // buttons in between.
    mark = buttons(queue, QStringLiteral("Mark contacted"));
    QTest::mouseClick(mark[0], Qt::LeftButton);
    // The empty check comes first, since the list may be empty while it reloads and reading item 0
    // would then be out of range.
    ASSERT_TRUE(waitUntil([queue] { return !queue->cubit().state().items.empty() &&
                                           queue->cubit().state().items[0].isContacted(); }));
    AppRootStandIn::settle();
    const QList<RecordedRequest> patches = sent("PATCH", "/v2/admin/partnership-leads/l1");
    // One PATCH per tap, the failed one included, so index 1 is the successful one. Its body
    // carries the new state and nothing else.
    ASSERT_EQ(patches.size(), 2);
    EXPECT_EQ(ordered_json::parse(patches[1].body.toStdString()), ordered_json({{"state", "contacted"}}));
    EXPECT_TRUE(texts(queue).contains(QStringLiteral("State: contacted")));
    EXPECT_TRUE(buttons(queue, QStringLiteral("Mark contacted")).isEmpty());
}

// The first place has everything a hotspot can show, the second almost nothing, so the fallback
// wordings and the absent buttons are checked side by side.
TEST_F(AdminLeadsPagesTest, HotspotsAreNumberedAndOnlyAPlaceWithACentreOpensMaps)
{
    // Counts the reads: the first is answered with the hotspots, every later one with a 503 for
    // the reload at the end.
    int reads = 0;
    m_server.onRequest("GET", "/v2/admin/demand-hotspots", [&reads](const RecordedRequest &) {
        if (++reads > 1)
            return ScriptedResponse::json(503, R"({"error": {"code": "unavailable"}})");
        return ScriptedResponse::json(200, R"({"items": [
            {"label": "Budhanilkantha", "center": {"lat": 27.78, "lng": 85.36}, "waiting": 12,
             "leads": [{"_id": "l1", "shopName": "Gas Ghar", "contactName": "Ram",
                        "contactPhone": "9812345678", "state": "seen"},
                       {"_id": "l2", "state": "contacted"}]},
            {"label": "", "waiting": 0}]})");
    });
    auto *hotspots = open<AdminDemandHotspotsPage>(kAdminDemandHotspotsRoute.path());
    ASSERT_TRUE(hotspots);
    ASSERT_TRUE(waitUntil([hotspots] { return !hotspots->cubit().state().loading; }));
    AppRootStandIn::settle();
    const QStringList shown = texts(hotspots);
    // The second place supplies the fallbacks: an empty label becomes "Unnamed area", and having
    // no leads gets its own line. A lead with no shop, name or phone is left with its state alone.
    for (const char *text : {"Budhanilkantha", "12 households waiting", "Gas Ghar", "Ram · 9812345678 · Seen",
                             "Contacted", "Unnamed area", "0 households waiting", "No shop owner has offered yet"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    // The explanation comes first in the list of texts, ahead of every hotspot.
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Areas where households are waiting")));
    QList<AdminChip *> numbers = hotspots->findChildren<AdminChip *>();
    ASSERT_EQ(numbers.size(), 2);
    // Numbering starts at 1, not 0. The first place has the accent tone and the second the neutral
    // one.
    EXPECT_EQ(numbers[0]->label()->text(), u"1");
    EXPECT_EQ(numbers[0]->tone(), ChipTone::accent);
    EXPECT_EQ(numbers[1]->tone(), ChipTone::neutral);
    // The place without a centre offers no maps button, rather than one that opens 0, 0.
    EXPECT_EQ(hotspots->findChildren<VornaIconButton *>(QStringLiteral("openInMaps")).size(), 1);
    // Each match adds one to the count. Only the first lead has a phone number, so exactly one
    // icon button may carry it as its label.
    int calls = 0;
    for (const VornaIconButton *button : hotspots->findChildren<VornaIconButton *>())
        calls += button->args().label == u"9812345678";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(buttons(hotspots, QStringLiteral("Mark contacted")).size(), 1);

    // A failed reload keeps the hotspots and says nothing.
    QCoro::Task<void> reload = hotspots->cubit().reload(true);
    // A QCoro task can be moved but not copied, so the stored task is handed over with std::move.
    runTask(std::move(reload));
    AppRootStandIn::settle();
    // Both hotspots survive the 503, in the cubit's state and on the page.
    EXPECT_EQ(hotspots->cubit().state().items.size(), 2u);
    EXPECT_TRUE(texts(hotspots).contains(QStringLiteral("Budhanilkantha")));
}

// Here the very first read fails, so there is nothing older to keep and the error has to reach the
// state.
TEST_F(AdminLeadsPagesTest, HotspotsFirstFailureShowsRetryAndAFailedMarkSaysSo)
{
    m_server.onSequence("GET", "/v2/admin/demand-hotspots",
                        {ScriptedResponse::json(500, R"({"error": {"code": "unavailable"}})"),
                         ScriptedResponse::json(200, R"({"items": [{"label": "Kirtipur", "waiting": 2,
                             "leads": [{"_id": "l9", "contactPhone": "9800000000", "state": "new"}]}]})")});
    m_server.on("PATCH", "/v2/admin/partnership-leads/l9", ScriptedResponse::json(403, R"({"error": {"code": "forbidden"}})"));
    auto *hotspots = open<AdminDemandHotspotsPage>(kAdminDemandHotspotsRoute.path());
    ASSERT_TRUE(hotspots);
    // Waits for the error itself. The code in it is the one from the server's answer body.
    ASSERT_TRUE(waitUntil([hotspots] { return hotspots->cubit().state().errorCode.has_value(); }));
    EXPECT_EQ(*hotspots->cubit().state().errorCode, u"unavailable");
    // A failed read must not look like a place with no demand, so the empty view stays hidden.
    EXPECT_FALSE(hotspots->emptyView()->isVisibleTo(hotspots));
    // The second try goes straight through the cubit and takes the next answer of the sequence,
    // the one with a hotspot.
    hotspots->cubit().load();
    ASSERT_TRUE(waitUntil([hotspots] { return !hotspots->cubit().state().items.empty(); }));
    AppRootStandIn::settle();
    const QList<CusButton *> mark = buttons(hotspots, QStringLiteral("Mark contacted"));
    ASSERT_EQ(mark.size(), 1);
    QTest::mouseClick(mark[0], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !snack().isEmpty(); }));
    // The refusal is not retried behind the user's back: one tap, one PATCH. The button stays,
    // since the lead was not marked.
    EXPECT_EQ(sent("PATCH", "/v2/admin/partnership-leads/l9").size(), 1);
    EXPECT_EQ(buttons(hotspots, QStringLiteral("Mark contacted")).size(), 1);
}

// Checks the two ways to reach each page: a tap on its tile in the hub, and an admin notification.
TEST_F(AdminLeadsPagesTest, TheHubAndTheNotificationsOpenBothPages)
{
    m_server.on("GET", "/v2/admin/partnership-leads", ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("GET", "/v2/admin/demand-hotspots", ScriptedResponse::json(200, R"({"items": []})"));
    // Opens the hub and runs the tap handler of the tile with this title. An ASSERT inside a
    // lambda leaves only the lambda, so the waits after each call are what stop the test when the
    // tap led nowhere.
    const auto tapHub = [this](const QString &title) {
        auto *hub = open<AdminPage>(kAdminRoute.path());
        ASSERT_TRUE(hub);
        for (VornaGroupedSection *section : hub->sections()) {
            for (QWidget *tile : section->tiles()) {
                // A section may hold tiles of other kinds; those give null here and are skipped.
                auto *row = qobject_cast<VornaGroupedTile *>(tile);
                if (row && row->args().title == title)
                    return row->args().onTap();
            }
        }
        // Reached only when no tile had the title, because a match returns from the loops.
        ADD_FAILURE() << title.toStdString();
    };
    tapHub(QStringLiteral("Coverage queue"));
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<AdminCoverageQueuePage *>(m_root->navigator->currentPage()); }));
    auto *queue = qobject_cast<AdminCoverageQueuePage *>(m_root->navigator->currentPage());
    ASSERT_TRUE(waitUntil([queue] { return queue->cubit().state().status == PagedListStatus::loaded; }));
    AppRootStandIn::settle();
    // A successful read with no leads shows the empty view, unlike the failed read in the test
    // above.
    EXPECT_TRUE(queue->emptyView()->isVisibleTo(queue));

    tapHub(QStringLiteral("Demand hotspots"));
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<AdminDemandHotspotsPage *>(m_root->navigator->currentPage()); }));
    auto *hotspots = qobject_cast<AdminDemandHotspotsPage *>(m_root->navigator->currentPage());
    ASSERT_TRUE(waitUntil([hotspots] { return !hotspots->cubit().state().loading; }));
    AppRootStandIn::settle();
    EXPECT_TRUE(hotspots->emptyView()->isVisibleTo(hotspots));

    // The opener looks up the identity from the window, so it must be provided before the first
    // openNotification().
    ProviderScope::of(&m_root->window).provide<OpenerIdentity>(&m_identity);
    // The order matters. The hotspots page is showing, so the first type has to move to the queue
    // and the second back to the hotspots; no wait can pass on a page left over from the step
    // before.
    for (const char *type : {"AdminPartnerRequested", "AdminAreaRequested"}) {
        runTask(openNotification(m_root->navigator->currentPage(),
                                 NotificationTarget::fromPush({{"notificationType", type}, {"audience", "admin"}})));
        ASSERT_TRUE(waitUntil([this, type] {
            QWidget *page = m_root->navigator->currentPage();
            // Wrapped in QByteArray so that the characters are compared; two plain char pointers
            // would compare addresses.
            return QByteArray(type) == "AdminPartnerRequested" ? qobject_cast<AdminCoverageQueuePage *>(page) != nullptr
                                                               : qobject_cast<AdminDemandHotspotsPage *>(page) != nullptr;
        })) << type;
    }
}

}  // namespace
}  // namespace vorna::test
