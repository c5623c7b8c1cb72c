// The editor on the merchant's page, through the real route, holder and repository over the
// fake platform: the stored area comes in, a save goes out once and is counted, and the
// page's own writes leave unsaved corners where they are.
#include "features/admin_dealers/admin_dealers_routes.h"
#include "features/admin_dealers/api/admin_dealers_routes.h"
#include "features/admin_dealers/presentation/detail/admin_dealer_detail_page.h"
#include "features/service_area/api/service_area_editor.h"

#include "core/user_type/active_role.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/map/vorna_map.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Always an admin: the setters do nothing, so the role can't change in the middle of a test.
class AreaAdminRole final : public ActiveRole
{
public:
    UserType userType() const override { return UserType::admin; }
    UserType displayUserType() const override { return UserType::admin; }
    QString phoneNumber() const override { return {}; }
    void setActiveUserType(UserType, const std::optional<QString> &) override {}
    void updateIsLinkedTo() override {}
};

// GeoJSON puts longitude first and repeats the first position at the end, so these four positions
// reach the editor as three corners, latitude first.
constexpr char kStored[] = R"({"_id": "d1", "status": "draft", "displayName": "Gas Ghar",
    "serviceArea": {"type": "Polygon", "coordinates": [[[85.30, 27.70], [85.32, 27.70], [85.31, 27.72], [85.30, 27.70]]]},
    "location": {"type": "Point", "coordinates": [85.31, 27.71]}})";

// Signs in, registers the dealer route with the service-area section and scripts an empty list of
// other areas. Each test adds the answers for its own dealer before openDealer, which starts the
// requests.
class ServiceAreaPageTest : public AppFixture
{
protected:
    ServiceAreaPageTest()
    {
        // The expiry is counted from the fixture's clock, one hour ahead, so the token is valid by
        // the time the test runs on.
        signIn(jwt({{"sub", "a1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        // makeServiceAreaSection is handed to the route here; the page shows what it builds as
        // areaSection().
        addAdminDealerDetailRoute(m_root->routes, &makeServiceAreaSection);
        ProviderScope::of(&m_root->window).provide<ActiveRole>(&m_role);
        m_root->window.resize(700, 1000);
        m_server.on("GET", "/v2/admin/dealers/service-areas", ScriptedResponse::json(200, R"({"items": []})"));
    }
    ~ServiceAreaPageTest() override
    {
        // The widgets go first, while m_role and the base fixture they were given still exist.
        m_root.reset();
        AppRootStandIn::settle();
    }

    // Waits for the page, then for its dealer, then lets the sections build. Returns null if the
    // page did not open, so callers check it before use.
    AdminDealerDetailPage *openDealer()
    {
        m_root->open(kAdminDealerDetailRoute.path(), QStringLiteral("d1"));
        waitUntil([this] { return qobject_cast<AdminDealerDetailPage *>(m_root->navigator->currentPage()); });
        auto *page = qobject_cast<AdminDealerDetailPage *>(m_root->navigator->currentPage());
        if (page)
            waitUntil([page] { return page->cubit().state().dealer.has_value(); });
        AppRootStandIn::settle();
        return page;
    }
    // Matches method and path exactly and keeps the order of sending.
    QList<RecordedRequest> sent(const QByteArray &method, const QByteArray &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == method && request.path == path)
                found << request;
        }
        return found;
    }
    QString snack() const
    {
        SnackPanel *bar = currentSnackBar(&m_root->window);
        return bar ? bar->message() : QString();
    }

    // Declared ahead of m_root because the window's scope is given its address; members are
    // destroyed in reverse order.
    AreaAdminRole m_role;
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(ServiceAreaPageTest, TheMerchantsPageSavesItsAreaOnceAndKeepsTheEditor)
{
    m_server.on("GET", "/v2/admin/dealers/d1", ScriptedResponse::json(200, kStored));
    m_server.on("PATCH", "/v2/dealers/d1", ScriptedResponse::json(200, "{}"));
    m_server.on("PUT", "/v2/admin/dealers/d1/service-area", ScriptedResponse::json(200, R"({"notifiedCustomers": 4})"));
    AdminDealerDetailPage *page = openDealer();
    ASSERT_TRUE(page);
    auto *editor = qobject_cast<ServiceAreaEditor *>(page->areaSection());
    ASSERT_TRUE(editor);
    // Latitude comes first here, the reverse of the stored JSON.
    EXPECT_EQ(editor->points(), (QList<GeoPoint>{{27.70, 85.30}, {27.70, 85.32}, {27.72, 85.31}}));
    EXPECT_EQ(editor->shop(), GeoPoint(27.71, 85.31));
    ASSERT_TRUE(waitUntil([editor] { return editor->mapReady(); }));

    // A corner added and not saved survives a write of the page.
    editor->tapAt(GeoPoint(27.715, 85.305));
    ASSERT_EQ(editor->points().size(), 4);
    QCoro::Task<WriteResult<bool>> phone = page->cubit().saveContactPhone(QStringLiteral("01-4444444"));
    ASSERT_TRUE(runTask(std::move(phone)).written());
    AppRootStandIn::settle();
    // Compares the widget's address: a section built anew would start from the stored ring and
    // lose the fourth corner.
    EXPECT_EQ(qobject_cast<ServiceAreaEditor *>(page->areaSection()), editor);
    EXPECT_EQ(editor->points().size(), 4);

    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    // The second click comes straight after the first, with no event pass between them, and must
    // not start another request; the count of one PUT below checks it.
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), QStringLiteral("Area saved. Waiting customers told: 4."));
    const QList<RecordedRequest> puts = sent("PUT", "/v2/admin/dealers/d1/service-area");
    ASSERT_EQ(puts.size(), 1);
    const ordered_json body = ordered_json::parse(puts[0].body.toStdString());
    // The shop was not moved, so the body has no location at all, not even a null one.
    EXPECT_FALSE(body.contains("location"));
    const ordered_json &ring = body["serviceArea"]["coordinates"][0];
    // Four corners and the first one again to close the ring.
    ASSERT_EQ(ring.size(), 5u);
    EXPECT_EQ(ring.front(), ring.back());
    // Braces around two numbers build a JSON array, here longitude and then latitude.
    EXPECT_EQ(ring[0], ordered_json({85.30, 27.70}));
    // The record read again after the save, the editor kept.
    ASSERT_TRUE(waitUntil([this] { return sent("GET", "/v2/admin/dealers/d1").size() >= 3; }));
    // Lets the page act on the fresh record first; a rebuilt section would then show up as a
    // different address.
    AppRootStandIn::settle();
    EXPECT_EQ(qobject_cast<ServiceAreaEditor *>(page->areaSection()), editor);
    EXPECT_FALSE(editor->saving());
}

TEST_F(ServiceAreaPageTest, ARefusedSaveKeepsTheCornersAndSaysSo)
{
    m_server.on("GET", "/v2/admin/dealers/d1", ScriptedResponse::json(200, kStored));
    m_server.on("PUT", "/v2/admin/dealers/d1/service-area",
                ScriptedResponse::json(422, R"({"error": {"code": "invalidServiceArea"}})"));
    AdminDealerDetailPage *page = openDealer();
    ASSERT_TRUE(page);
    auto *editor = qobject_cast<ServiceAreaEditor *>(page->areaSection());
    ASSERT_TRUE(editor);
    editor->setMode(ServiceAreaEditor::Mode::shop);
    // tapAt takes the position itself and goes through no pixel, so the exact values can be
    // expected in the request.
    editor->tapAt(GeoPoint(27.705, 85.315));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), QStringLiteral("Something went wrong. Please try again."));
    const QList<RecordedRequest> puts = sent("PUT", "/v2/admin/dealers/d1/service-area");
    ASSERT_EQ(puts.size(), 1);
    // The shop travels as an object with named lat and lng, unlike the ring's bare pairs.
    // ordered_json compares members in order, so lat must come first.
    EXPECT_EQ(ordered_json::parse(puts[0].body.toStdString())["location"],
              ordered_json({{"lat", 27.705}, {"lng", 85.315}}));
    // A refusal undoes nothing: the corners and the moved shop stay for another try, and the
    // button stops being busy.
    EXPECT_EQ(editor->points().size(), 3);
    EXPECT_EQ(editor->shop(), GeoPoint(27.705, 85.315));
    EXPECT_FALSE(editor->saving());
    EXPECT_FALSE(editor->saveButton()->args().busy);
}

}  // namespace
}  // namespace vorna::test
