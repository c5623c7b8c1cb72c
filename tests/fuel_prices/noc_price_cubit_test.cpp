// The depot holder: the saved choice, the nearest depot, the prompt, and operations that
// overlap, against the fake server and a scripted position service.
#include "features/noc_price/api/noc_price_cubit.h"

#include "core/bloc/owner.h"

#include "app_fixture.h"
#include "fuel_geolocation.h"
#include "run_task.h"

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Kathmandu (12), Pokhara (7) and one without a place on the map (3).
constexpr char kDepots[] = R"({"locations": [
    {"id": 12, "name": "Kathmandu", "coordinates": {"latitude": 27.7172, "longitude": 85.3240}},
    {"id": 3, "name": "Birgunj"},
    {"id": 7, "name": "Pokhara", "coordinates": {"latitude": 28.2096, "longitude": 83.9856}}]})";
// The same prices answer for whichever depot is asked, so a test that cares which one was
// requested has to look at the query.
constexpr char kPrices[] = R"({"fuels": [{"fuel": "lpg", "price": 1850}]})";

class NocPriceCubitTest : public AppFixture
{
protected:
    // Both reads succeed by default. A test that needs another answer registers the same route
    // again, before the call that should see it.
    NocPriceCubitTest()
    {
        m_server.on("GET", "/v2/noc-price/locations", ScriptedResponse::json(200, kDepots));
        m_server.on("GET", "/v2/noc-price/current", ScriptedResponse::json(200, kPrices));
    }

    // Throws when the state is another one, so a wrong state ends the test with a message instead
    // of a null dereference. Tests call it afresh for each check, because an operation may replace
    // the state.
    static const NocPriceLoaded &loaded(const NocPriceCubit &cubit)
    {
        const auto *state = cubit.state().as<NocPriceLoaded>();
        if (!state)
            throw std::runtime_error("not loaded");
        return *state;
    }

    // Searches from the newest request back, skipping reads of the depot list. The server outlives
    // the single rows of a table test, so a forward search would find an earlier row's query.
    // Returns an empty array if no prices were asked for.
    QByteArray lastPriceQuery() const
    {
        for (auto it = m_server.requests().rbegin(); it != m_server.requests().rend(); ++it) {
            if (it->path == "/v2/noc-price/current")
                return it->rawQuery;
        }
        return {};
    }
};

// Start-up may look at the permission but must not open the system's question by itself. The
// prompt still carries all three depots, including the one without coordinates, and nothing is
// saved.
TEST_F(NocPriceCubitTest, AFirstVisitWithoutPermissionAsksNothingAndPrompts)
{
    FuelGeolocation geolocation("denied");
    NocPriceCubit cubit;
    runTask(cubit.init());
    const auto *prompt = cubit.state().as<NocPriceLocationPromptNeeded>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->locations.size(), 3u);
    EXPECT_EQ(geolocation.requests(), 0u);
    EXPECT_TRUE(m_storage.getNocPriceLocation().isEmpty());
}

TEST_F(NocPriceCubitTest, TheSavedChoiceWinsWithoutAPosition)
{
    // The saved text may be an id or a name. The name must match exactly, so "pokhara" finds
    // nothing, and neither does the unknown id 99. With the permission denied, those two rows end
    // at the prompt.
    const struct
    {
        const char *saved;
        qint64 shown;  // 0: none found, the nearest is sought
    } cases[] = {{"12", 12}, {"Pokhara", 7}, {"pokhara", 0}, {"99", 0}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.saved);
        m_storage.setNocPriceLocation(QString::fromLatin1(row.saved));
        FuelGeolocation geolocation("denied");
        NocPriceCubit cubit;
        runTask(cubit.init());
        if (row.shown) {
            EXPECT_EQ(loaded(cubit).location.id, row.shown);
            EXPECT_FALSE(loaded(cubit).distanceKm);
            EXPECT_EQ(geolocation.positions(), 0u);
            // The query carries the id even when a name was saved: "Pokhara" asks for location=7.
            EXPECT_EQ(lastPriceQuery(), "location=" + QByteArray::number(row.shown));
        } else {
            EXPECT_TRUE(cubit.state().is<NocPriceLocationPromptNeeded>());
        }
        // The stored text is not rewritten.
        EXPECT_EQ(m_storage.getNocPriceLocation(), QString::fromLatin1(row.saved));
    }
}

TEST_F(NocPriceCubitTest, StartUpPicksTheNearestDepotAndSavesIt)
{
    // The position is a little over 1 km from Pokhara: 0.0096 degrees of latitude is about 1.07 km
    // and 0.0056 of longitude about 0.55 km. The permission is already given, so it is not
    // requested again.
    FuelGeolocation geolocation("whileInUse", 28.2, 83.98);
    NocPriceCubit cubit;
    runTask(cubit.init());
    EXPECT_EQ(loaded(cubit).location.id, 7);
    ASSERT_TRUE(loaded(cubit).distanceKm);
    EXPECT_LT(*loaded(cubit).distanceKm, 2);
    EXPECT_EQ(m_storage.getNocPriceLocation(), u"7");
    EXPECT_EQ(geolocation.requests(), 0u);
}

TEST_F(NocPriceCubitTest, ADepotPickedWhileDetectionWaitsStaysShownAndSaved)
{
    FuelGeolocation geolocation("whileInUse", 27.7172, 85.3240);
    NocPriceCubit cubit;
    NocLocationModel pokhara;
    pokhara.id = 7;
    pokhara.name = QStringLiteral("Pokhara");
    QCoro::Task<void> picking;
    // Starts the pick in the middle of init, while the position is being asked. The task is kept
    // outside the callback so that it can be run to its end after init.
    geolocation.onPosition = [&] { picking = cubit.selectLocation(pokhara); };
    runTask(cubit.init());
    runTask(std::move(picking));
    // The position is Kathmandu's own, so detection alone would have chosen 12. The pick wins,
    // without a distance, and the single price request shows that the detected depot was not
    // fetched as well.
    EXPECT_EQ(loaded(cubit).location.id, 7);
    EXPECT_FALSE(loaded(cubit).distanceKm);
    EXPECT_EQ(m_storage.getNocPriceLocation(), u"7");
    EXPECT_EQ(m_server.requestCount("GET", "/v2/noc-price/current"), 1);
}

TEST_F(NocPriceCubitTest, UseCurrentLocationAsksAndExplainsFailures)
{
    {
        FuelGeolocation geolocation("denied");
        geolocation.afterRequest = "denied";
        NocPriceCubit cubit;
        runTask(cubit.init());
        // Unlike init, this call comes from the user and may ask for the permission. After a
        // refusal the prompt stays, so the depots can still be picked by hand.
        const NocLocateResult result = runTask(cubit.useCurrentLocation());
        EXPECT_EQ(result.failure, NocLocateFailure::denied);
        EXPECT_EQ(geolocation.requests(), 1u);
        EXPECT_TRUE(cubit.state().is<NocPriceLocationPromptNeeded>());
    }
    {
        FuelGeolocation geolocation("deniedForever");
        // No init ran on this cubit: the call has to work, and report its failure, from the
        // initial state too.
        NocPriceCubit cubit;
        EXPECT_EQ(runTask(cubit.useCurrentLocation()).failure, NocLocateFailure::deniedForever);
    }
    {
        FuelGeolocation geolocation("whileInUse");
        geolocation.serviceOn = false;
        NocPriceCubit cubit;
        EXPECT_EQ(runTask(cubit.useCurrentLocation()).failure, NocLocateFailure::serviceOff);
    }
    {
        // 200 m from the Kathmandu depot, granted at the prompt.
        FuelGeolocation geolocation("denied", 27.7190, 85.3240);
        NocPriceCubit cubit;
        runTask(cubit.init());
        const NocLocateResult result = runTask(cubit.useCurrentLocation());
        ASSERT_TRUE(result.location);
        EXPECT_EQ(result.location->id, 12);
        // The latitudes differ by 0.0018 degrees, and at about 111 km a degree that is 0.2 km.
        EXPECT_NEAR(*result.distanceKm, 0.2, 0.01);
        EXPECT_EQ(loaded(cubit).distanceKm, result.distanceKm);
        EXPECT_EQ(m_storage.getNocPriceLocation(), u"12");
        // A refresh keeps the distance; a pick from the list drops it.
        runTask(cubit.refresh());
        EXPECT_TRUE(loaded(cubit).distanceKm);
        // The list keeps the server's order, so index 2 is Pokhara.
        runTask(cubit.selectLocation(cubit.locations()[2]));
        EXPECT_FALSE(loaded(cubit).distanceKm);
    }
}

TEST_F(NocPriceCubitTest, NoDepotOnTheMapAndTiesAndFailures)
{
    m_server.on("GET", "/v2/noc-price/locations",
                ScriptedResponse::json(200, R"({"locations": [{"id": 1, "name": "A"}]})"));
    FuelGeolocation geolocation("whileInUse", 27.7, 85.3);
    NocPriceCubit cubit;
    runTask(cubit.init());
    EXPECT_TRUE(cubit.state().is<NocPriceLocationPromptNeeded>());
    // Permission and position are both fine here; what is lacking is a depot to measure against.
    // Init falls back to the prompt in that case, while the user's own request names the reason.
    EXPECT_EQ(runTask(cubit.useCurrentLocation()).failure, NocLocateFailure::noCoordinates);

    std::vector<NocLocationModel> twins(2);
    twins[0].id = 1;
    twins[1].id = 2;
    for (NocLocationModel &twin : twins)
        twin = twin.withCoordinates(28, 84);
    // Both twins are one degree of latitude away. On a tie the earlier entry in the list wins, so
    // the result does not change from run to run.
    EXPECT_EQ(NocPriceCubit::nearestLocation(twins, 27, 84)->first.id, 1);
}

TEST_F(NocPriceCubitTest, FailedFetchesShowTheErrorAndKeepWhatWasSaved)
{
    FuelGeolocation geolocation("whileInUse", 27.7, 85.3);
    m_server.on("GET", "/v2/noc-price/locations", ScriptedResponse::json(500, "{}"));
    NocPriceCubit failing;
    runTask(failing.init());
    EXPECT_TRUE(failing.state().is<NocPriceError>());
    m_server.on("GET", "/v2/noc-price/locations", ScriptedResponse::json(200, kDepots));
    m_server.on("GET", "/v2/noc-price/current", ScriptedResponse::json(500, "{}"));
    // After a failed start there is no depot to reload, so the refresh fetches the list and looks
    // for the nearest one again.
    runTask(failing.refresh());
    // The nearest was found and saved before its price failed.
    EXPECT_TRUE(failing.state().is<NocPriceError>());
    EXPECT_EQ(m_storage.getNocPriceLocation(), u"12");
}

TEST_F(NocPriceCubitTest, UpdateLocationsKeepsTheDistanceOnlyWhileTheDepotStaysPut)
{
    // Standing exactly on the depot makes the distance zero. The checks below ask whether a
    // distance is present, not whether it is above zero.
    FuelGeolocation geolocation("whileInUse", 27.7172, 85.3240);
    NocPriceCubit cubit;
    runTask(cubit.init());
    ASSERT_EQ(loaded(cubit).location.id, 12);
    std::vector<NocLocationModel> list = cubit.locations();
    // Moving Pokhara leaves the distance to the shown depot true, so it stays. Moving Kathmandu,
    // at index 0, makes the measured distance stale: it is dropped, and the shown depot takes the
    // new coordinates.
    list[2] = list[2].withCoordinates(28.3, 84.0);
    cubit.updateLocations(list);
    EXPECT_TRUE(loaded(cubit).distanceKm);
    list[0] = list[0].withCoordinates(27.8, 85.3);
    cubit.updateLocations(list);
    EXPECT_FALSE(loaded(cubit).distanceKm);
    EXPECT_EQ(loaded(cubit).location.latitude, 27.8);
}

}  // namespace
}  // namespace vorna::test
