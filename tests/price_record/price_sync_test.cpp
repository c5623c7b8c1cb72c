// The administrators' price sync and the depot coordinates: the status record, the error map,
// the device fetch against a stand-in for the Corporation, and the coordinates holder.
#include "features/noc_admin/presentation/noc_location_coordinates_cubit.h"
#include "features/noc_admin/presentation/noc_price_admin_cubit.h"
#include "features/noc_price/api/noc_degrees.h"
#include "features/noc_price/api/noc_device_fetch.h"

#include "core/config/dot_env.h"
#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"
#include "same_json.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// The fractional failure count is there to show how the reader turns it into a whole number.
constexpr char kStatus[] = R"({"mode": "noc", "lastFetchedAt": "2026-01-01T00:00:00Z",
    "lastFetchedSource": "admin_device", "nextSyncAt": "2026-01-01T01:00:00Z",
    "consecutiveFailures": 2.9, "lastError": "timeout", "locations": {"priced": 40}})";

// No window or pages here: the tests build the cubits directly and run their tasks to the end
// against the scripted server.
class PriceSyncTest : public AppFixture
{
protected:
    PriceSyncTest()
    {
        signIn(jwt({{"sub", "admin1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
    void answer(const char *method, const char *path, const QByteArray &body, int status = 200)
    {
        m_server.on(method, QByteArray("/v2") + path, ScriptedResponse::json(status, body));
    }
    // Searches from the newest request back, so a repeated call yields its latest body. Null when
    // there was none. The pointer leads into the server's own record, so use it before sending
    // more requests.
    const RecordedRequest *last(const char *method, const char *path) const
    {
        for (auto it = m_server.requests().rbegin(); it != m_server.requests().rend(); ++it) {
            if (it->method == method && it->path == QByteArray("/v2") + path)
                return &*it;
        }
        return nullptr;
    }
    // The Corporation's price list served by noc.
    void pointNocAt(const FakePlatformServer &noc)
    {
        // The platform's address is written along with noc's, so that the import still reaches
        // m_server while the download goes to the second server.
        DotEnv::loadFromText("VORNA_PROD_URL=" + m_server.baseUrl().toString().toUtf8() +
                             "/\nVORNA_NOC_API_URL=" + noc.baseUrl().toString().toUtf8() + "\n");
    }
};

TEST_F(PriceSyncTest, TheStatusReadsItsFieldsAndRefusesAWrongShape)
{
    const NocSyncStatusModel status = NocSyncStatusModel::fromMap(ordered_json::parse(kStatus));
    EXPECT_EQ(status.mode, u"noc");
    EXPECT_EQ(status.lastFetchedAt, QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(status.lastFetchedSource, u"admin_device");
    // Cut off, not rounded: 2.9 becomes 2.
    EXPECT_EQ(status.consecutiveFailures, 2);
    EXPECT_TRUE(status.canSyncNow());
    // Missing fields are no error. They fall back to mode "off", zero failures and no date, and
    // with mode "off" a sync is not allowed.
    const NocSyncStatusModel empty = NocSyncStatusModel::fromMap(ordered_json::object());
    EXPECT_EQ(empty.mode, u"off");
    EXPECT_FALSE(empty.canSyncNow());
    EXPECT_EQ(empty.consecutiveFailures, 0);
    EXPECT_FALSE(empty.lastFetchedAt);
    // A field that is present with the wrong type is refused rather than converted: the text "3"
    // is not taken as a number, nor a list as the locations object.
    for (const char *bad : {R"({"consecutiveFailures": "3"})", R"({"locations": []})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(NocSyncStatusModel::fromMap(ordered_json::parse(bad)), ModelFormatError);
    }
}

TEST_F(PriceSyncTest, EveryRefusalMapsToItsReasonAndKeepsTheStatus)
{
    answer("GET", "/admin/noc-price/status", kStatus);
    // One cubit goes through all the cases, so each refusal has to replace the error left by the
    // one before it.
    NocPriceAdminCubit cubit;
    runTask(cubit.load());
    ASSERT_TRUE(cubit.state().status);
    // Three statuses, 400, 422 and 413, share one reason. 500 and 404 have none of their own and
    // end up as the general failure.
    const struct
    {
        int status;
        NocAdminError error;
    } cases[] = {{409, NocAdminError::busyOrOff},      {400, NocAdminError::notNocData},
                 {422, NocAdminError::notNocData},     {413, NocAdminError::notNocData},
                 {429, NocAdminError::tooSoon},        {503, NocAdminError::nocUnreachable},
                 {500, NocAdminError::failed},         {404, NocAdminError::failed}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.status);
        answer("POST", "/admin/noc-price/sync",
               R"({"error": {"code": "refused", "message": "bad rows"}})", row.status);
        EXPECT_FALSE(runTask(cubit.syncNow()));
        EXPECT_FALSE(cubit.state().busy);
        EXPECT_EQ(cubit.state().error, row.error);
        EXPECT_EQ(cubit.state().detail, u"bad rows");
        // Still the status from the first load: a refused sync reports its error beside it and
        // does not wipe it.
        EXPECT_EQ(cubit.state().status->mode, u"noc");
    }
    // Runs after the refusals on purpose: a success must replace the status and also clear the
    // error and detail that the last one, the 404, left behind.
    answer("POST", "/admin/noc-price/sync", R"({"status": {"mode": "mirror"}})");
    EXPECT_TRUE(runTask(cubit.syncNow()));
    EXPECT_EQ(cubit.state().status->mode, u"mirror");
    EXPECT_FALSE(cubit.state().error);
    EXPECT_FALSE(cubit.state().detail);
}

TEST_F(PriceSyncTest, AFailedStatusReadShowsTheWholeErrorAsDetail)
{
    answer("GET", "/admin/noc-price/status",
           R"({"error": {"code": "forbidden", "message": "admins only"}})", 403);
    NocPriceAdminCubit cubit;
    runTask(cubit.load());
    EXPECT_FALSE(cubit.state().status);
    EXPECT_EQ(cubit.state().error, NocAdminError::failed);
    // Unlike a refused sync, whose detail is the server's message alone, a failed load keeps the
    // status code as well. Only the two parts are checked, not the wording around them.
    ASSERT_TRUE(cubit.state().detail);
    EXPECT_TRUE(cubit.state().detail->contains(u"403"));
    EXPECT_TRUE(cubit.state().detail->contains(u"admins only"));
}

TEST_F(PriceSyncTest, TheDeviceFetchForwardsNocsAnswerAsItCame)
{
    FakePlatformServer noc;
    // The "meta" member and the fractional price are there to show that nothing is dropped or
    // rounded on the way to the platform.
    const QByteArray list = R"({"data": [{"fuel": "LPG", "price": 1910.5}], "meta": {"n": 1}})";
    noc.on("GET", "/api/fuel-prices", ScriptedResponse::json(200, list));
    pointNocAt(noc);
    answer("POST", "/admin/noc-price/import",
           R"({"status": {"mode": "noc", "lastFetchedSource": "admin_device"}})");
    NocPriceAdminCubit cubit;
    EXPECT_TRUE(runTask(cubit.fetchFromDevice()));
    ASSERT_EQ(noc.requests().size(), 1);
    const RecordedRequest &fetch = noc.requests().front();
    EXPECT_EQ(fetch.rawQuery, "per_page=1000");
    EXPECT_EQ(fetch.header("User-Agent"), "VornaPriceSync/1.0 (admin device)");
    EXPECT_EQ(fetch.header("Accept"), "application/json");
    // The user is signed in, yet the platform's token must not go along to another host.
    EXPECT_TRUE(fetch.header("Authorization").isEmpty());
    const RecordedRequest *import = last("POST", "/admin/noc-price/import");
    ASSERT_TRUE(import);
    EXPECT_TRUE(sameJson(ordered_json::parse(import->body.toStdString()),
                         ordered_json::parse(list.toStdString())));
    // The new status is taken from the reply to the import; no separate status read is scripted.
    EXPECT_EQ(cubit.state().status->lastFetchedSource, u"admin_device");
}

TEST_F(PriceSyncTest, AFailedDownloadSendsNothingToThePlatform)
{
    FakePlatformServer noc;
    noc.on("GET", "/api/fuel-prices", ScriptedResponse::json(502, "{}"));
    pointNocAt(noc);
    NocPriceAdminCubit cubit;
    EXPECT_FALSE(runTask(cubit.fetchFromDevice()));
    EXPECT_EQ(cubit.state().error, NocAdminError::failed);
    ASSERT_TRUE(cubit.state().detail);
    EXPECT_TRUE(cubit.state().detail->contains(u"502"));
    // The download's 502 has to end the task before the import. Passing its body on would put an
    // error page in the place of a price list.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/admin/noc-price/import"), 0);
}

TEST_F(PriceSyncTest, AnImportRefusedAsNotNocDataSaysSoOverTheServersMessage)
{
    FakePlatformServer noc;
    // The download itself succeeds, and its odd shape is not judged on the device: it is
    // forwarded, and the platform's 422 decides. The reason comes from that status, the detail
    // from the server's message.
    noc.on("GET", "/api/fuel-prices", ScriptedResponse::json(200, R"({"rows": []})"));
    pointNocAt(noc);
    answer("POST", "/admin/noc-price/import",
           R"({"error": {"code": "unprocessableEntity", "message": "bad rows"}})", 422);
    NocPriceAdminCubit cubit;
    EXPECT_FALSE(runTask(cubit.fetchFromDevice()));
    EXPECT_EQ(cubit.state().error, NocAdminError::notNocData);
    EXPECT_EQ(cubit.state().detail, u"bad rows");
}

TEST_F(PriceSyncTest, DegreeFieldsReadPlainDecimalsOnly)
{
    // Devanagari digits, outer spaces, a sign, an exponent and a missing leading zero are
    // accepted. A decimal comma, unit marks, "nan", "inf" and a number too large for a double,
    // such as 1e999, give no value.
    const struct
    {
        const char16_t *text;
        std::optional<double> value;
    } cases[] = {{u"२७.७१", 27.71},   {u" 85.3 ", 85.3}, {u"-26", -26.0}, {u"2.7e1", 27.0},
                 {u"27,71", {}},      {u"nan", {}},      {u"inf", {}},    {u"", {}},
                 {u"27°42'", {}},     {u"27.7N", {}},    {u"1e999", {}},  {u"+.5", 0.5}};
    for (const auto &row : cases) {
        const QString text = QString::fromUtf16(row.text);
        SCOPED_TRACE(text.toStdString());
        const std::optional<double> value = parseNocDegrees(text);
        // Asserted first, so that an unexpected value stops the test before the expected one is
        // read from an empty optional.
        ASSERT_EQ(value.has_value(), row.value.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *row.value);
        }
    }
    EXPECT_EQ(nocDegreesText(27.7), u"27.7");
    EXPECT_EQ(nocDegreesText(85), u"85");
    // At most six decimals, with trailing zeros removed: 27.9876543 is cut to 27.987654, and
    // 80.0000004 becomes 80.000000 and then "80".
    EXPECT_EQ(nocDegreesText(27.9876543), u"27.987654");
    EXPECT_EQ(nocDegreesText(80.0000004), u"80");
}

// Birgunj has a latitude but no longitude. Half a pair counts as missing, so it sorts with Pokhara
// ahead of Kathmandu.
constexpr char kDepots[] = R"({"locations": [
    {"id": 12, "name": "Kathmandu", "coordinates": {"latitude": 27.7172, "longitude": 85.324}},
    {"id": 3, "name": "Birgunj", "coordinates": {"latitude": 27.0}},
    {"id": 7, "name": "Pokhara"}]})";

TEST_F(PriceSyncTest, CoordinatesAreSentAsTwoRealsAndReplaceTheLocationInPlace)
{
    answer("GET", "/noc-price/locations", kDepots);
    NocLocationCoordinatesCubit cubit;
    runTask(cubit.load());
    const auto *loaded = cubit.state().as<NocLocationCoordinatesLoaded>();
    ASSERT_TRUE(loaded);
    // Only the parameter's name is checked, not its value.
    EXPECT_EQ(last("GET", "/noc-price/locations")->rawQuery.left(2), "t=");
    const std::vector<NocLocationModel> sorted = nocLocationsMissingFirst(loaded->locations);
    EXPECT_EQ(sorted[0].id, 3);
    EXPECT_EQ(sorted[1].id, 7);
    EXPECT_EQ(sorted[2].id, 12);

    answer("PATCH", "/admin/noc-price/locations/7",
           R"({"id": 7, "name": "?", "coordinates": {"latitude": 28.2096, "longitude": 83.9856}})");
    // A copy, because saving replaces the cubit's state and what loaded points to must not be used
    // after that.
    const NocLocationModel pokhara = loaded->locations[2];
    // An empty result means success; a refusal comes back as its error code.
    EXPECT_EQ(runTask(cubit.save(pokhara, 28.2096, 83.9856)), std::nullopt);
    const RecordedRequest *patch = last("PATCH", "/admin/noc-price/locations/7");
    ASSERT_TRUE(patch);
    EXPECT_TRUE(sameJson(ordered_json::parse(patch->body.toStdString()),
                         ordered_json::parse(R"({"latitude":28.2096,"longitude":83.9856})")));
    const auto *saved = cubit.state().as<NocLocationCoordinatesLoaded>();
    ASSERT_TRUE(saved);
    // The reply names the depot "?", but the old name stays: only the coordinates are taken over,
    // at the same index.
    EXPECT_EQ(saved->locations[2].name, u"Pokhara");
    EXPECT_TRUE(saved->locations[2].hasCoordinates());
    const std::vector<NocLocationModel> resorted = nocLocationsMissingFirst(saved->locations);
    // Among depots with coordinates the order is not by id: Kathmandu, 12, stays ahead of Pokhara,
    // 7.
    EXPECT_EQ(resorted[0].id, 3);
    EXPECT_EQ(resorted[2].id, 7);
}

TEST_F(PriceSyncTest, APointOutsideNepalIsNeverSent)
{
    const NocLocationModel depot{.id = 7, .name = QStringLiteral("Pokhara")};
    NocLocationCoordinatesCubit cubit;
    // The first two points lie a millionth of a degree beyond the limits of 26 and 89. NaN needs
    // its own case, since it compares false with every bound and slips through a plain
    // less-or-greater test.
    for (const auto &[lat, lng] : {std::pair{25.999999, 85.0}, std::pair{27.0, 89.000001},
                                   std::pair{std::nan(""), 85.0}}) {
        EXPECT_EQ(runTask(cubit.save(depot, lat, lng)), u"invalidParameter");
    }
    EXPECT_EQ(m_server.requestCount("PATCH", "/v2/admin/noc-price/locations/7"), 0);
    // The platform now refuses with the same code the local check gives, so a caller handles one
    // value for both kinds of refusal.
    answer("PATCH", "/admin/noc-price/locations/7",
           R"({"error": {"code": "invalidParameter"}})", 400);
    EXPECT_EQ(runTask(cubit.save(depot, 26.0, 89.0)), u"invalidParameter");
}

}  // namespace
}  // namespace vorna::test
