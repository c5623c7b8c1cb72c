// The merchants' documents and REST client over the fake platform: the lenient and strict
// readers, both GeoJSON readers and the bodies and paths of every call.
#include "features/admin_dealers/api/admin_dealers_repository.h"

#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Every test on this fixture starts signed in, and its calls are checked through what the fake
// server recorded. The reader tests above and between use plain TEST, because they parse text and
// need no server.
class AdminDealersDataTest : public AppFixture
{
protected:
    AdminDealersDataTest()
    {
        // The expiry is 3600 seconds after the fixture's own clock, not the machine's, so the
        // token's remaining life does not depend on when the tests run.
        signIn(jwt({{"sub", "a1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }

    // Compares the path exactly and without its query, which the server records apart in rawQuery.
    // An escaped path has to be asked for in its escaped form.
    QList<RecordedRequest> sent(const QByteArray &method, const QByteArray &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == method && request.path == path)
                found << request;
        }
        return found;
    }
    // Gives a JSON null when nothing was sent or the body was empty, so a missing request fails
    // the comparison instead of reading past an empty list. The ordered type keeps the keys as
    // they were sent, so comparing dumps also checks their order.
    ordered_json lastBody(const QByteArray &method, const QByteArray &path) const
    {
        const QList<RecordedRequest> requests = sent(method, path);
        if (requests.isEmpty() || requests.last().body.isEmpty())
            return nullptr;
        return ordered_json::parse(requests.last().body.toStdString());
    }

    AdminDealersRepository m_repository;
};

TEST(AdminDealerRowTest, ReadsRowsOwnersAndPages)
{
    // A null "_id" falls back to "id", and the numbers 7 and 9812345678 are read as text. A
    // missing status means draft, and an empty object is enough for a service area to count as
    // present. The "brands" step has no "done" and counts as open, so one of two is done.
    const AdminDealerRow row = AdminDealerRow::fromMap(ordered_json::parse(R"({
        "_id": null, "id": 7, "code": "KG", "serviceArea": {},
        "owner": {"phone": 9812345678},
        "readiness": {"ready": false, "steps": [{"key": "owner", "done": true}, {"key": "brands"}]}})"));
    EXPECT_EQ(row.id, u"7");
    EXPECT_EQ(row.status, u"draft");
    EXPECT_TRUE(row.hasServiceArea);
    ASSERT_TRUE(row.owner);
    EXPECT_EQ(row.owner->phone, u"9812345678");
    EXPECT_EQ(row.owner->name, u"");
    ASSERT_TRUE(row.readiness);
    EXPECT_EQ(row.readiness->doneCount(), 1);

    // Here "_id" is present and wins over "id". An owner with a name but no phone is read as no
    // owner at all.
    const AdminDealerRow bare = AdminDealerRow::fromMap(
        ordered_json::parse(R"({"_id": "d1", "id": "x", "serviceArea": null, "owner": {"name": "Ram"}})"));
    EXPECT_EQ(bare.id, u"d1");
    EXPECT_FALSE(bare.hasServiceArea);
    EXPECT_FALSE(bare.owner);
    EXPECT_FALSE(bare.readiness);

    const AdminDealerListPage third = AdminDealerListPage::fromMap(ordered_json::parse(R"({"items": [], "page": 3})"));
    EXPECT_TRUE(third.items.empty());
    EXPECT_EQ(third.page, 3);
    EXPECT_FALSE(third.hasMore);
    // The page reader is lenient about its own fields: items that are no list give no rows, a
    // missing page is 1, and a hasMore of 1 is not true.
    const AdminDealerListPage first = AdminDealerListPage::fromMap(ordered_json::parse(R"({"items": {}, "hasMore": 1})"));
    EXPECT_EQ(first.page, 1);
    EXPECT_FALSE(first.hasMore);
    // Leniency ends inside the list: one item that is no object fails the whole page, even beside
    // a usable one.
    EXPECT_THROW(AdminDealerListPage::fromMap(ordered_json::parse(R"({"items": [{}, "x"]})")),
                 ModelFormatError);
}

TEST(AdminDealerModelTest, ReadsTheRecord)
{
    // This reader takes the full record. The count 4.7 is cut to 4, the numeric ward becomes the
    // text "10", and a price that is not given, such as deliveryCharge, is 0.
    const AdminDealerModel model = AdminDealerModel::fromMap(ordered_json::parse(R"({
        "_id": "d1", "code": "KG", "displayName": "Gas Ghar", "status": "active",
        "contactPhone": "01-4444444", "waitingCustomers": 4.7,
        "address": {"text": "Baneshwor", "ward": 10, "district": "Kathmandu"},
        "offering": {"newCylinderPrice": 4500, "refillPrice": 1910.5, "nocPriceLimit": 1950},
        "billing": {"trialEndsAt": "2026-03-01T00:00:00Z"},
        "brandPolicies": [{"brandId": "b1"}, {"brandId": "b2", "onSale": false},
                          {"brandId": "b3", "accepted": false}, {"onSale": true}, "b5"],
        "location": {"type": "Point", "coordinates": [85.324, 27.7172]},
        "serviceArea": {"type": "Polygon", "coordinates": [[[85.30, 27.70], [85.32, 27.70],
                                                            [85.31, 27.72], [85.30, 27.70]]]}})"));
    EXPECT_EQ(model.id, u"d1");
    EXPECT_TRUE(model.isActive());
    EXPECT_EQ(model.waitingCustomers, 4);
    EXPECT_EQ(model.address.ward, u"10");
    EXPECT_EQ(model.address.street, u"");
    EXPECT_EQ(model.newCylinderPrice, 4500);
    EXPECT_EQ(model.refillPrice, 1910.5);
    EXPECT_EQ(model.deliveryCharge, 0);
    EXPECT_EQ(model.profile.nocPriceLimit, 1950);
    ASSERT_TRUE(model.trialEndsAt);
    EXPECT_EQ(model.trialEndsAt->toUTC().date(), QDate(2026, 3, 1));
    // A policy's onSale and accepted both count as true when missing, so b1 is in. b2 is off sale,
    // b3 is not accepted, the fourth has no brandId and "b5" is no object, and all four are left
    // out without an error.
    EXPECT_EQ(model.onSaleBrandIds, QSet<QString>{QStringLiteral("b1")});
    ASSERT_TRUE(model.location);
    // GeoJSON writes longitude first, so [85.324, 27.7172] has its latitude in second place.
    // GeoPoint takes latitude first, and mixing the two orders up would move the shop.
    EXPECT_EQ(model.location->latitude(), 27.7172);
    EXPECT_EQ(model.location->longitude(), 85.324);
    ASSERT_TRUE(model.serviceArea);
    // The fourth position repeats the first to close the polygon and is dropped, so the four
    // positions give three corners.
    EXPECT_EQ(model.serviceArea->size(), 3);
    EXPECT_EQ(model.serviceArea->at(2), GeoPoint(27.72, 85.31));

    const AdminDealerModel empty = AdminDealerModel::fromMap(ordered_json::object());
    EXPECT_TRUE(empty.isDraft());
    EXPECT_EQ(empty.address, AdminDealerAddress{});
    EXPECT_FALSE(empty.serviceArea);
    EXPECT_TRUE(empty.onSaleBrandIds.isEmpty());
    // An empty or unreadable date means no trial end and leaves the rest of the record usable.
    for (const char *trial : {R"({"billing": {"trialEndsAt": ""}})", R"({"billing": {"trialEndsAt": "soon"}})"})
        EXPECT_FALSE(AdminDealerModel::fromMap(ordered_json::parse(trial)).trialEndsAt) << trial;

    // A value of the wrong type is refused, unlike a missing one: text for a count or a price, a
    // list or text for an object, an object for a list. Without the error a price sent as "1900"
    // could pass for 0.
    for (const char *malformed : {R"({"waitingCustomers": "4"})", R"({"offering": []})",
                                  R"({"billing": "x"})", R"({"brandPolicies": {}})",
                                  R"({"offering": {"refillPrice": "1900"}})"})
        EXPECT_THROW(AdminDealerModel::fromMap(ordered_json::parse(malformed)), ModelFormatError) << malformed;
}

TEST(AdminDealerModelTest, ReadsGeoJson)
{
    // Numbers written as text are not converted, a lone coordinate is not enough, and the type
    // must be spelled "Point" with its capital.
    EXPECT_FALSE(AdminDealerModel::pointFromGeoJson(
        ordered_json::parse(R"({"type": "Point", "coordinates": ["85.324", "27.7172"]})")));
    EXPECT_FALSE(AdminDealerModel::pointFromGeoJson(ordered_json::parse(R"({"type": "Point", "coordinates": [85]})")));
    EXPECT_FALSE(AdminDealerModel::pointFromGeoJson(ordered_json::parse(R"({"type": "point", "coordinates": [1, 2]})")));
    // Values out of range are brought into range rather than refused: latitude 95 is held at 90,
    // and longitude 180 becomes -180, which is the same meridian.
    EXPECT_EQ(AdminDealerModel::pointFromGeoJson(ordered_json::parse(R"({"type": "Point", "coordinates": [180, 95]})")),
              GeoPoint(90, -180));

    const auto ring = [](const char *coordinates) {
        return AdminDealerModel::ringFromServiceArea(ordered_json::parse(
            std::string(R"({"type": "Polygon", "coordinates": )") + coordinates + "}"));
    };
    // Exactly three items is no ring; four distinct positions all stay; holes are ignored.
    EXPECT_FALSE(ring("[[[85.30, 27.70], [85.32, 27.70], [85.30, 27.70]]]"));
    // The last position differs from the first, so nothing is dropped and four corners stay. The
    // second ring is a hole. The positions turn round on reading: [2, 1] becomes GeoPoint(1, 2).
    const auto square = ring("[[[1, 1], [2, 1], [2, 2], [1, 2]], [[9, 9], [8, 9], [8, 8], [9, 9]]]");
    ASSERT_TRUE(square);
    EXPECT_EQ(*square, (QList<GeoPoint>{GeoPoint(1, 1), GeoPoint(1, 2), GeoPoint(2, 2), GeoPoint(2, 1)}));
    // Unusable items are skipped, which may leave fewer than three.
    const auto sparse = ring("[[[1, 1], 5, [2], [1, 1]]]");
    // The minimum is checked on the items before the bad ones are skipped. Four items pass, 5 and
    // [2] fall out, and the second [1, 1] goes as the closing repeat, which leaves one corner. A
    // caller therefore cannot count on three corners just because a list came back.
    ASSERT_TRUE(sparse);
    EXPECT_EQ(*sparse, QList<GeoPoint>{GeoPoint(1, 1)});
    EXPECT_FALSE(ring("[]"));
    EXPECT_FALSE(AdminDealerModel::ringFromServiceArea(ordered_json::parse(R"({"type": "Point", "coordinates": [1, 2]})")));

    // A coordinate written as text: no area, and the record still loads.
    const char *textCorner = R"([[[85.30, 27.70], ["85.32", 27.70], [85.31, 27.72], [85.30, 27.70]]])";
    // Text inside a pair voids the whole ring, whereas the short pair [2] above was only skipped.
    EXPECT_FALSE(ring(textCorner));
    const AdminDealerModel record = AdminDealerModel::fromMap(ordered_json::parse(
        std::string(R"({"_id": "d1", "serviceArea": {"type": "Polygon", "coordinates": )") + textCorner + "}}"));
    EXPECT_EQ(record.id, u"d1");
    EXPECT_FALSE(record.serviceArea);
}

TEST(AdminDealerAddressTest, WritesItsFiveFieldsInOrder)
{
    const AdminDealerAddress address =
        AdminDealerAddress::fromMap(ordered_json::parse(R"({"street": "Ring Rd", "city": "Lalitpur", "text": "old"})"));
    // copyWith changes the text and keeps the street and city. Fields the source lacked are still
    // written, as empty strings, so the body has all five keys.
    EXPECT_EQ(address.copyWith(QStringLiteral("new")).toMap().dump(),
              R"({"text":"new","street":"Ring Rd","ward":"","city":"Lalitpur","district":""})");
    // An address of the wrong type reads as an empty one and does not throw, unlike the offering
    // and billing of the record.
    EXPECT_EQ(AdminDealerAddress::fromMap(ordered_json::array()), AdminDealerAddress{});
}

TEST_F(AdminDealersDataTest, ListsAndReadsMerchants)
{
    // The answer says page 2 whichever page is asked for, so the check below shows that the page
    // number comes from the answer and not from the request.
    m_server.on("GET", "/v2/admin/dealers",
                ScriptedResponse::json(200, R"({"items": [{"_id": "d1", "code": "KG"}], "page": 2, "hasMore": true})"));
    struct Case
    {
        std::optional<QString> search;
        int page;
        QByteArray query;
    };
    // No search and an empty search both leave "q" out. The repository does not trim: " ka " goes
    // out with its spaces as %20, so trimming is up to the caller. The page size is 50.
    for (const Case &c : {Case{std::nullopt, 1, "limit=50&page=1"}, Case{QString(), 1, "limit=50&page=1"},
                          Case{QStringLiteral(" ka "), 2, "limit=50&page=2&q=%20ka%20"}}) {
        const AdminDealerListPage page = runTask(m_repository.fresh().list(c.search, c.page));
        EXPECT_EQ(page.items.size(), 1u);
        EXPECT_EQ(page.page, 2);
        EXPECT_TRUE(page.hasMore);
        EXPECT_EQ(sent("GET", "/v2/admin/dealers").last().rawQuery, c.query);
    }

    // The id is escaped into one path segment. A bare slash in "a/b" would address a different
    // path.
    m_server.on("GET", "/v2/admin/dealers/a%2Fb", ScriptedResponse::json(200, R"({"_id": "a/b", "code": "KG"})"));
    EXPECT_EQ(runTask(m_repository.get(QStringLiteral("a/b"))).code, u"KG");
    // A 200 whose body is a list is still an error for a single record.
    m_server.on("GET", "/v2/admin/dealers/d2", ScriptedResponse::json(200, R"([1])"));
    EXPECT_THROW(runTask(m_repository.get(QStringLiteral("d2"))), ModelFormatError);
    m_server.on("GET", "/v2/admin/dealers/d3", ScriptedResponse::json(404, R"({"error": {"code": "notFound"}})"));
    try {
        runTask(m_repository.get(QStringLiteral("d3")));
        // Reached only when nothing was thrown; without it the test would pass silently, since the
        // catch block would be skipped.
        ADD_FAILURE() << "no error";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.code(), u"notFound");
    }
}

TEST_F(AdminDealersDataTest, CreatesWithOrWithoutAnOwnerPhone)
{
    struct Case
    {
        QByteArray answer;
        QString owner;
        QString id;
        const char *body;
    };
    // The new id is read like a row's: "_id" wins over "id", and the number 12 becomes "12". A
    // successful answer with no usable id, whether a list or an empty object, gives an empty id
    // and no error, so the caller must check for it. An empty owner leaves the ownerPhone key out
    // altogether.
    for (const Case &c : {Case{R"({"_id": "d9", "id": "x"})", QStringLiteral("9812345678"), QStringLiteral("d9"),
                               R"({"code":"KG","displayName":"Gas Ghar","ownerPhone":"9812345678"})"},
                          Case{R"({"id": 12})", QString(), QStringLiteral("12"), R"({"code":"KG","displayName":"Gas Ghar"})"},
                          Case{R"([])", QString(), QString(), R"({"code":"KG","displayName":"Gas Ghar"})"},
                          Case{R"({})", QString(), QString(), R"({"code":"KG","displayName":"Gas Ghar"})"}}) {
        m_server.on("POST", "/v2/admin/dealers", ScriptedResponse::json(201, c.answer));
        EXPECT_EQ(runTask(m_repository.create(QStringLiteral("KG"), QStringLiteral("Gas Ghar"), c.owner)), c.id);
        EXPECT_EQ(lastBody("POST", "/v2/admin/dealers").dump(), c.body);
    }
}

TEST_F(AdminDealersDataTest, SendsEveryEdit)
{
    // The edits go to two families of paths: address, owner and status under /v2/admin/dealers,
    // and contact phone, offering and brand policies under /v2/dealers.
    for (const char *path : {"/v2/admin/dealers/d1", "/v2/dealers/d1", "/v2/dealers/d1/offering",
                             "/v2/dealers/d1/brand-policies/b1"})
        m_server.on("PATCH", path, ScriptedResponse::json(200, "{}"));
    m_server.on("PUT", "/v2/admin/dealers/d1/owner", ScriptedResponse::json(200, "{}"));
    m_server.on("POST", "/v2/admin/dealers/d1/suspend", ScriptedResponse::json(204, ""));
    const QString id = QStringLiteral("d1");

    // The address is sent whole, with the parts not set here as empty strings.
    runTask(m_repository.saveAddress(id, AdminDealerAddress{.text = QStringLiteral("Baneshwor"), .ward = QStringLiteral("10")}));
    EXPECT_EQ(lastBody("PATCH", "/v2/admin/dealers/d1").dump(),
              R"({"address":{"text":"Baneshwor","street":"","ward":"10","city":"","district":""}})");
    runTask(m_repository.setOwner(id, QStringLiteral("9812345678")));
    EXPECT_EQ(lastBody("PUT", "/v2/admin/dealers/d1/owner").dump(), R"({"phone":"9812345678"})");
    runTask(m_repository.saveContactPhone(id, QStringLiteral("01-4444444")));
    EXPECT_EQ(lastBody("PATCH", "/v2/dealers/d1").dump(), R"({"contactPhone":"01-4444444"})");

    DealerProfileModel profile;
    profile.sellsFullCylinder = true;
    profile.newCylinderPrice = 4500;
    profile.refillPrice = 1910.5;
    profile.nocPriceLimit = 1950;
    // Accepting orders is part of the profile but not of the offering. It must not show up in the
    // body below.
    profile.acceptingOrders = false;
    runTask(m_repository.saveOffering(id, profile));
    // Whole amounts are written without a fraction, so 4500 and not 4500.0, while 1910.5 keeps its
    // half. Fields not set above go out as false or 0, so the caller must pass a complete profile.
    EXPECT_EQ(lastBody("PATCH", "/v2/dealers/d1/offering").dump(),
              R"({"offering":{"sellsFullCylinder":true,"sellsHalfCylinder":false,"newCylinderPrice":4500,)"
              R"("refillPrice":1910.5,"halfCylinderPrice":0,"refillDiscount":0,"deliveryCharge":0,"nocPriceLimit":1950}})");

    // Putting a brand on sale also marks it accepted and stock tracked. Taking it off sends onSale
    // alone and leaves the other two flags unmentioned.
    runTask(m_repository.setBrandOnSale(id, QStringLiteral("b1"), true));
    EXPECT_EQ(lastBody("PATCH", "/v2/dealers/d1/brand-policies/b1").dump(),
              R"({"onSale":true,"accepted":true,"stockTracked":true})");
    runTask(m_repository.setBrandOnSale(id, QStringLiteral("b1"), false));
    EXPECT_EQ(lastBody("PATCH", "/v2/dealers/d1/brand-policies/b1").dump(), R"({"onSale":false})");

    runTask(m_repository.suspend(id));
    // The count comes first because last() on an empty list is not allowed.
    ASSERT_EQ(sent("POST", "/v2/admin/dealers/d1/suspend").size(), 1);
    EXPECT_TRUE(sent("POST", "/v2/admin/dealers/d1/suspend").last().body.isEmpty());
}

TEST_F(AdminDealersDataTest, ReactivationTellsTheCustomersNotified)
{
    struct Case
    {
        int status;
        QByteArray answer;
        int notified;
    };
    // The count is cut, so 2.9 gives 2. A null, a list or an empty 204 gives 0: the merchant is
    // live by then, and an odd body must not turn that into a failure.
    for (const Case &c : {Case{200, R"({"notifiedCustomers": 2.9})", 2}, Case{200, R"({"notifiedCustomers": null})", 0},
                          Case{200, R"([3])", 0}, Case{204, "", 0}}) {
        m_server.on("POST", "/v2/admin/dealers/d1/reactivate", ScriptedResponse::json(c.status, c.answer));
        EXPECT_EQ(runTask(m_repository.reactivate(QStringLiteral("d1"))), c.notified) << c.answer.constData();
    }
    // On a refusal the error carries the details object as it was sent; the merchant's page builds
    // its list of missing steps from it.
    m_server.on("POST", "/v2/admin/dealers/d1/reactivate",
                ScriptedResponse::json(409, R"({"error": {"code": "dealerSetupIncomplete", "details": {"missing": ["owner"]}}})"));
    try {
        runTask(m_repository.reactivate(QStringLiteral("d1")));
        ADD_FAILURE() << "no error";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.code(), u"dealerSetupIncomplete");
        ASSERT_TRUE(error.details());
        EXPECT_EQ(error.details()->dump(), R"({"missing":["owner"]})");
    }
}

}  // namespace
}  // namespace vorna::test
