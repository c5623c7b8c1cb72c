// The area request: the alert records and holder, and the card as a customer outside the
// served areas drives it, against the fake server.
#include "features/customer_home/presentation/widgets/request_area.h"
#include "features/customer_home/presentation/widgets/request_area_place.h"
#include "features/subscription/data/repository/subscription_repository.h"
#include "features/subscription/presentation/subscription_cubit.h"

#include "core/frame/vorna_text_button.h"
#include "core/network/json_read.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/coverage_map/coverage_map_widget.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"

#include "home_parts_root.h"

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// A missing state counts as active and a fulfilled alert still matches, but a cancelled one does
// not. Labels are compared as text, so "27.70,85.30" is another place than "27.7,85.3" although
// the numbers are equal. A scope that is not an object matches nothing.
TEST(SubscriptionModelTest, MatchesByKindStateAndExactLabel)
{
    const struct
    {
        const char *json;
        bool matches;
    } cases[] = {
        {R"({"kind": "area_availability", "scope": {"label": "27.7,85.3"}})", true},
        {R"({"kind": "area_availability", "state": "fulfilled", "scope": {"label": "27.7,85.3"}})",
         true},
        {R"({"kind": "area_availability", "state": "cancelled", "scope": {"label": "27.7,85.3"}})",
         false},
        {R"({"kind": "area_availability", "scope": {"label": "27.70,85.30"}})", false},
        {R"({"kind": "noc_price", "scope": {"label": "27.7,85.3"}})", false},
        {R"({"kind": "area_availability", "scope": "27.7,85.3"})", false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.json);
        const SubscriptionModel model = SubscriptionModel::fromMap(ordered_json::parse(row.json));
        EXPECT_EQ(model.matchesAreaOrNocLabel(QStringLiteral("27.7,85.3")), row.matches);
    }
    const SubscriptionModel price = SubscriptionModel::fromMap(ordered_json::parse(
        R"({"_id": 7, "kind": "noc_price", "scope": {"fuel": "LPG", "nocLocationId": "12"}})"));
    // The id arrives as a number and the location id as text; both are converted, so 7 reads as
    // "7" and "12" matches 12.
    EXPECT_EQ(price.id, u"7");
    EXPECT_TRUE(price.matchesNocPrice(QStringLiteral("LPG"), 12));
    EXPECT_FALSE(price.matchesNocPrice(QStringLiteral("LPG"), 13));
    // Without a scope there must be no match even for an empty fuel and location 0, which a record
    // filled with defaults could otherwise equal.
    EXPECT_FALSE(SubscriptionModel::fromMap(ordered_json::parse(R"({"kind": "noc_price"})"))
                     .matchesNocPrice(QString(), 0));
}

// Adds nothing to its base; it gives the holder's tests a suite name of their own.
class SubscriptionCubitTest : public HomePartsTest
{
};

TEST_F(SubscriptionCubitTest, WritesReloadTheListAndFailuresLeaveTheErrorState)
{
    // A holder of its own, apart from any page, so its states can be read directly after each
    // awaited call.
    SubscriptionCubit cubit;
    EXPECT_TRUE(cubit.state().is<SubscriptionInitial>());
    const struct
    {
        const char *answer;
        bool loaded;
        std::size_t count;
    } lists[] = {
        {R"({"subscriptions": [{"_id": "s1", "kind": "noc_price"}]})", true, 1},
        {R"({"subscriptions": null})", true, 0},
        {R"({"subscriptions": [3]})", false, 0},
        {R"([])", false, 0},
    };
    for (const auto &row : lists) {
        SCOPED_TRACE(row.answer);
        answer("GET", "/subscriptions", ordered_json::parse(row.answer));
        runTask(cubit.refresh());
        EXPECT_EQ(cubit.loaded().has_value(), row.loaded);
        EXPECT_EQ(cubit.loaded().value_or(std::vector<SubscriptionModel>{}).size(), row.count);
    }

    // The list itself would load well, so the error seen below can come from the failed POST
    // alone.
    answer("GET", "/subscriptions", {{"subscriptions", ordered_json::array()}});
    fail("POST", "/subscriptions", "invalidParameter");
    m_server.clearRequests();
    runTask(cubit.subscribe(QStringLiteral("noc_price"), {{"fuel", "LPG"}}));
    EXPECT_TRUE(cubit.state().is<SubscriptionError>());
    // After a failed write the list is not read again; a reload here would replace the error with
    // a loaded state before anyone could show it.
    EXPECT_TRUE(requestsTo("GET", "/subscriptions").isEmpty());

    // The slash in the id is sent as %2F. Unescaped, "s/1" would become two path segments and miss
    // this answer.
    answer("DELETE", "/subscriptions/s%2F1", ordered_json::object());
    runTask(cubit.unsubscribe(QStringLiteral("s/1")));
    EXPECT_EQ(requestsTo("DELETE", "/subscriptions/s%2F1").size(), 1);
    // The successful delete reloads the list and so leads out of the earlier error state.
    EXPECT_TRUE(cubit.loaded().has_value());

    cubit.clearForLogout();
    EXPECT_TRUE(cubit.state().is<SubscriptionInitial>());
}

class AreaRequestTest : public HomePartsTest
{
protected:
    // The holder is provided and the window shown before a card exists, since the card looks the
    // holder up through its parents and the tests click on real widgets.
    AreaRequestTest()
    {
        ProviderScope::of(&m_root->window).provide<AlertSubscriptions>(&m_alerts);
        m_root->navigator->go(QStringLiteral("/ProbePage"));
        m_root->window.show();
        AppRootStandIn::settle();
        answer("GET", "/partnership-leads/mine", ordered_json::object());
        answer("GET", "/subscriptions", {{"subscriptions", ordered_json::array()}});
        answer("GET", "/partnership-leads/demand", {{"waiting", 5}});
    }
    // The card's callbacks capture this fixture and read m_address, so it has to go before the
    // members do. Deleting is harmless if the page already destroyed it, as the QPointer is then
    // null.
    ~AreaRequestTest() override { delete m_card; }

    // Replaces the card with a new one and returns when its first load is over. The server's
    // answers and m_address must be set before the call.
    RequestArea *mount(const QString &location = QStringLiteral("Baneshwor"))
    {
        delete m_card;
        m_card = new RequestArea({.location = location,
                                  .currentAddress = [this] { return m_address; },
                                  .pickDeliveryLocation = [this] { ++m_pickerOpened; },
                                  .withMap = false},
                                 m_root->navigator->currentPage());
        m_root->navigator->currentPage()->layout()->addWidget(m_card);
        m_card->show();
        AppRootStandIn::settle();
        EXPECT_TRUE(waitUntil([this] { return !m_card->isLoading(); }));
        return m_card;
    }
    // Scripts the list with one area alert. It does not touch the holder: the change is seen at
    // the next load, such as a new mount or the reload after a write.
    void watching(const char *label, const char *state = "active")
    {
        answer("GET", "/subscriptions",
               {{"subscriptions",
                 {{{"_id", "s1"},
                   {"kind", "area_availability"},
                   {"state", state},
                   {"scope", {{"label", label}}}}}}});
    }

    SubscriptionCubit m_alerts;
    AddressState m_address{.location = QStringLiteral("Baneshwor"),
                           .locationRaw = QStringLiteral("27.7,85.3")};
    int m_pickerOpened = 0;
    // A QPointer because the card's parent page can delete it as well.
    QPointer<RequestArea> m_card;
};

TEST_F(AreaRequestTest, NotifyMeSubscribesTheGeoJsonPointAndShowsTheNeighbours)
{
    RequestArea *card = mount();
    EXPECT_FALSE(card->isSubscribed());
    EXPECT_EQ(card->alertBody(), u"We'll notify you as soon as a merchant delivers here.");
    // A customer who is not on the list does not cause a count of those waiting.
    EXPECT_TRUE(requestsTo("GET", "/partnership-leads/demand").isEmpty());
    ASSERT_NE(card->notifyButton(), nullptr);

    answer("POST", "/subscriptions", {{"subscription", {{"_id", "s1"}}}});
    // Scripted before the click: a successful subscribe reads the list again, and the card takes
    // its subscribed state from there.
    watching("27.7,85.3");
    click(card->notifyButton());
    ASSERT_TRUE(waitUntil([&] { return card->waiting().has_value(); }));
    const QList<RecordedRequest> posts = requestsTo("POST", "/subscriptions");
    ASSERT_EQ(posts.size(), 1);
    // The address is latitude first, but a GeoJSON point is longitude first, so "27.7,85.3"
    // becomes [85.3,27.7]. The label keeps the address order, as later matching compares that
    // text.
    EXPECT_EQ(
        posts[0].body,
        R"({"kind":"area_availability","scope":{"point":{"type":"Point","coordinates":[85.3,27.7]},"label":"27.7,85.3"}})");
    EXPECT_TRUE(card->isSubscribed());
    EXPECT_EQ(card->notifyButton(), nullptr);
    // The count includes the customer: 5 waiting means 4 neighbours.
    EXPECT_EQ(card->alertBody(), u"You and 4 neighbours are waiting for Vorna here.");
    EXPECT_EQ(requestsTo("GET", "/partnership-leads/demand").back().rawQuery, "lat=27.7&lng=85.3");
}

TEST_F(AreaRequestTest, AWatchedPlaceCountsOnlyWithTheSameLabel)
{
    // Each case at a point of its own: the count of a point is read through the GET cache.
    const struct
    {
        const char *raw;
        const char *label;
        const char *state;
        // A count of 1 is the customer alone and 0 leaves nobody, so both fall back to the plain
        // text, as does a failed count. With 3 the card speaks of 2 neighbours.
        std::optional<int> waiting;  // none: the count fails
        bool subscribed;
        const char *body;
    } cases[] = {
        {"27.71,85.31", "27.71,85.31", "fulfilled", 1, true,
         "You're on the list. We'll notify you when Vorna arrives."},
        {"27.72,85.32", "27.72,85.32", "active", 0, true,
         "You're on the list. We'll notify you when Vorna arrives."},
        {"27.73,85.33", "27.73,85.33", "active", std::nullopt, true,
         "You're on the list. We'll notify you when Vorna arrives."},
        {"27.74,85.34", "27.740,85.340", "active", 5, false,
         "We'll notify you as soon as a merchant delivers here."},
        {" 27.75,85.35 ", "27.75,85.35", "active", 3, true,
         "You and 2 neighbours are waiting for Vorna here."},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.label + std::string(" ") + row.state);
        // The last row has spaces around the coordinates; it must match the label without them.
        m_address.locationRaw = QString::fromLatin1(row.raw);
        watching(row.label, row.state);
        if (row.waiting)
            answer("GET", "/partnership-leads/demand", {{"waiting", *row.waiting}});
        else
            fail("GET", "/partnership-leads/demand", "serverError", 500);
        // Cleared before the mount, so the size of 1 awaited below belongs to this row.
        m_server.clearRequests();
        RequestArea *card = mount();
        EXPECT_EQ(card->isSubscribed(), row.subscribed);
        if (row.subscribed) {
            ASSERT_TRUE(waitUntil(
                [&] { return requestsTo("GET", "/partnership-leads/demand").size() == 1; }));
            // For a failed count there is no value to wait for; the arrival of the request is all
            // that can be awaited.
            if (row.waiting) {
                EXPECT_TRUE(waitUntil([&] { return card->waiting() == *row.waiting; }));
            }
        }
        EXPECT_EQ(card->alertBody(), QString::fromUtf8(row.body));
        EXPECT_EQ(card->notifyButton() == nullptr, row.subscribed);
    }
}

TEST_F(AreaRequestTest, WithoutCoordinatesNotifyMeOpensThePickerAndNothingIsAsked)
{
    m_address = {.location = QString(), .locationRaw = QStringLiteral("near the temple")};
    // The alert's label equals the raw address text exactly, which is enough to count as
    // subscribed even though it is no coordinate.
    watching("near the temple");
    RequestArea *card = mount(QStringLiteral("   "));
    EXPECT_TRUE(card->isSubscribed());  // the label matches, but there is no point to count
    EXPECT_EQ(card->locationText(), u"—");
    EXPECT_TRUE(requestsTo("GET", "/partnership-leads/demand").isEmpty());

    // With the address empty the watched label no longer matches, so the new load has to take the
    // subscription away again.
    m_address.locationRaw.clear();
    watching("27.7,85.3");
    card->setLocation(QStringLiteral("Somewhere"));
    ASSERT_TRUE(waitUntil([&] { return !card->isLoading(); }));
    ASSERT_TRUE(waitUntil([&] { return !card->isSubscribed(); }));
    EXPECT_EQ(card->locationText(), u"Somewhere");
    click(card->notifyButton());
    // Without a point there is nothing to subscribe to, so the button asks for a location and
    // sends no POST.
    EXPECT_EQ(m_pickerOpened, 1);
    EXPECT_TRUE(requestsTo("POST", "/subscriptions").isEmpty());
    click(card->changeButton());
    EXPECT_EQ(m_pickerOpened, 2);
}

TEST_F(AreaRequestTest, AFailedNotifyMeKeepsTheButtonAndSaysSo)
{
    RequestArea *card = mount();
    // Fails after the mount, so the card itself has loaded normally and just the write goes wrong.
    fail("POST", "/subscriptions", "networkError", 503);
    click(card->notifyButton());
    ASSERT_TRUE(waitUntil([&] { return currentSnackBar(card) != nullptr; }));
    EXPECT_EQ(currentSnackBar(card)->message(),
              u"Couldn't turn on the alert. Check your connection and try again.");
    EXPECT_EQ(currentSnackBar(card)->type(), SnackType::error);
    EXPECT_FALSE(card->isSubscribed());
    EXPECT_NE(card->notifyButton(), nullptr);
    // The button must leave its busy state, or the customer could not try again.
    EXPECT_FALSE(card->notifyButton()->args().busy);
}

TEST_F(AreaRequestTest, ALeadInAnyStateSaysTheRequestIsInAndThePartnerPageChecksAgain)
{
    RequestArea *card = mount();
    EXPECT_FALSE(card->hasLead());
    EXPECT_EQ(card->partnerBody(), u"Partner with Vorna and serve the households waiting nearby.");
    // Changed behind the mounted card, which still shows no lead. The new answer is seen after the
    // return from the partner page.
    answer("GET", "/partnership-leads/mine", {{"lead", {{"state", "contacted"}}}});
    m_root->routes.add(QStringLiteral("/PartnerWithVornaPage"), [](const RouteState &, QWidget *p) {
        return new StandInPage(QStringLiteral("/PartnerWithVornaPage"), p);
    });
    click(card->partnerSection());
    ASSERT_EQ(currentLocation(), u"/PartnerWithVornaPage");
    m_root->navigator->pop();
    ASSERT_TRUE(waitUntil([&] { return card->hasLead(); }));
    EXPECT_EQ(card->partnerBody(), u"Your partner request is in. See its status");
}

TEST_F(AreaRequestTest, ALongPlaceStopsAtTwoLinesWithAnEllipsis)
{
    RequestArea *card = mount(QStringLiteral(
        "Ward 10, New Baneshwor, Kathmandu Metropolitan City, Bagmati Province, Nepal, near the "
        "big temple by the river"));
    auto *place = card->findChild<RequestAreaPlace *>();
    ASSERT_NE(place, nullptr);
    // The width is passed in, so the wrapping is tested apart from the card's actual size.
    const QStringList lines = place->lines(160);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Ward 10")));
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
    // The shortening is visual: the accessible name still holds the whole place.
    EXPECT_EQ(place->accessibleName(), card->locationText());
}

TEST(CoverageMapCameraTest, FramesTheAreasInTheBox)
{
    // Makes a rectangle as a GeoJSON ring, longitude first in each point and with the first corner
    // repeated to close it.
    const auto area = [](double south, double north, double west, double east) {
        return CoverageItem::fromMap(
            {{"polygon",
              {{"type", "Polygon"},
               {"coordinates",
                {{{west, south}, {east, south}, {east, north}, {west, north}, {west, south}}}}}}});
    };
    const MapCameraPosition valley =
        CoverageMapWidget::cameraFor({area(27.6, 27.8, 85.2, 85.5)}, 360, 200);
    // The target is the middle of the box: (27.6 + 27.8) / 2 = 27.7 and (85.2 + 85.5) / 2 = 85.35.
    // With 256-pixel Web Mercator tiles, zoom 9.77 draws the area about 186 by 140 pixels, inside
    // the 360 by 200 given.
    EXPECT_NEAR(valley.target.latitude(), 27.7, 1e-9);
    EXPECT_NEAR(valley.target.longitude(), 85.35, 1e-9);
    EXPECT_NEAR(valley.zoom, 9.77, 0.01);
    // Thirty degrees of longitude are about 683 such pixels wide at zoom 5, more than the box, so
    // a pure fit would go lower; the zoom stops at 5.
    EXPECT_EQ(CoverageMapWidget::cameraFor({area(20, 40, 70, 100)}, 360, 200).zoom, 5);
    // With no areas there is no box to frame, so a fixed centre and zoom are used.
    const MapCameraPosition none = CoverageMapWidget::cameraFor({}, 360, 200);
    EXPECT_NEAR(none.target.latitude(), 27.7172, 1e-9);
    EXPECT_EQ(none.zoom, 6.5);
}

}  // namespace
}  // namespace vorna::test
