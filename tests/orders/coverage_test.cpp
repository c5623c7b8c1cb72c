// Coverage at the delivery location: the models, brand eligibility and the coverage holder
// over the real repository and the fake server.
#include "features/order/api/order_cubit.h"

#include "core/bloc/owner.h"
#include "core/network/json_read.h"
#include "core/utils/json_file_store.h"
#include "l10n/l10n.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// A dealer with all its parts filled in and a few irregular values on purpose: the number 7 among
// the delivery windows, a bare 5 among the brand policies, and an exchange charge override of 0
// for b2 where b1 has none. The policy of b2 also leaves out sellsNew.
ordered_json fullDealer()
{
    return {{"id", "d1"},
            {"code", "EV-1"},
            {"displayName", "Everest Gas"},
            {"logoUrl", "https://x/logo.png"},
            {"offering",
             {{"sellsFullCylinder", true},
              {"sellsHalfCylinder", true},
              {"newCylinderPrice", 4500},
              {"refillPrice", 1900},
              {"halfCylinderPrice", 1000},
              {"refillDiscount", 5},
              {"deliveryCharge", 50},
              {"defaultExchangeCharge", 150},
              {"slaDays", 3},
              {"deliveryWindows", {"morning", 7}}}},
            {"brandPolicies",
             {{{"brandId", "b1"}, {"accepted", true}, {"sellsNew", true}},
              5,
              {{"brandId", "b2"}, {"accepted", true}, {"exchangeChargeOverride", 0}}}},
            {"lowStock", true},
            {"shortageNotice", {{"reason", "other"}, {"customText", "Truck late"}}}};
}

TEST(CoverageModelTest, ReadsTheAnswerAndWritesItBackUnchanged)
{
    const CoverageModel coverage =
        CoverageModel::fromMap({{"available", true}, {"dealer", fullDealer()}});
    ASSERT_TRUE(coverage.dealer);
    const DealerSummary &dealer = *coverage.dealer;
    EXPECT_EQ(dealer.logoUrl, u"https://x/logo.png");
    EXPECT_EQ(dealer.offering.slaDays, 3);
    // A number in a list of texts is converted, so 7 becomes "7". That differs from the policies,
    // where an element that is not an object is left out.
    EXPECT_EQ(dealer.offering.deliveryWindows, (QStringList{"morning", "7"}));
    ASSERT_EQ(dealer.brandPolicies.size(), 2u);  // the element 5 is skipped
    // An override of 0 is a real value and must stay distinct from no override, which the next
    // check expects for b1.
    EXPECT_EQ(dealer.brandPolicies[1].exchangeChargeOverride, 0);
    EXPECT_FALSE(dealer.brandPolicies[0].exchangeChargeOverride);
    ASSERT_TRUE(dealer.shortageNotice);
    EXPECT_EQ(dealer.shortageNotice->reason, u"other");

    // The round trip compares models and not JSON. The text would differ from the input, since 7
    // has become "7" and the 5 is gone.
    EXPECT_EQ(CoverageModel::fromMap(coverage.toMap()), coverage);
    // A missing override is written as an explicit null, while a missing dealer, as the bare model
    // below shows, leaves its key out.
    EXPECT_TRUE(coverage.toMap()["dealer"]["brandPolicies"][0]["exchangeChargeOverride"].is_null());
    // The text "true" is not a boolean and reads as false, and a dealer that is not an object
    // reads as no dealer. Neither of them throws.
    const CoverageModel bare = CoverageModel::fromMap({{"available", "true"}, {"dealer", 3}});
    EXPECT_FALSE(bare.available);
    EXPECT_FALSE(bare.dealer);
    EXPECT_EQ(bare.toMap().dump(), R"({"available":false})");
    EXPECT_EQ(CoverageModel::fromMap(bare.toMap()), bare);
    // A dealer without an offering sells nothing.
    const CoverageModel noOffering =
        CoverageModel::fromMap({{"available", true}, {"dealer", {{"id", "d"}}}});
    EXPECT_EQ(noOffering.dealer->offering, DealerOffering::empty());
    // Without an offering slaDays is 1, not 0.
    EXPECT_EQ(noOffering.dealer->offering.slaDays, 1);
    // A price is read strictly: "5" as text throws ModelFormatError instead of being converted or
    // replaced by a default.
    EXPECT_THROW(CoverageModel::fromMap({{"dealer", {{"offering", {{"refillPrice", "5"}}}}}}),
                 ModelFormatError);
}

TEST(CoverageModelTest, EligibleBrandsFollowTheDealersPolicies)
{
    DealerSummary dealer = DealerSummary::fromMap(fullDealer());
    // A second, refusing policy for b1, added after the accepting one, shows that the lookup stops
    // at the first match.
    dealer.brandPolicies.push_back({.brandId = "b1", .accepted = false});
    // b3 sells new cylinders but is not accepted, so sellsNew alone must not make it eligible.
    dealer.brandPolicies.push_back({.brandId = "b3", .accepted = false, .sellsNew = true});
    // The brands are deliberately not in the order of the policies. The result keeps the order of
    // this list, b2 before b1, although the policy of b1 comes first.
    const std::vector<CylinderBrandModel> brands = {
        CylinderBrandModel::named("b3", "C"), CylinderBrandModel::named("b2", "B"),
        CylinderBrandModel::named("b4", "D"), CylinderBrandModel::named("b1", "A")};
    // The first policy of b1 decides; b4 has none; b3 is not accepted.
    ASSERT_TRUE(dealer.policyFor("b1"));
    EXPECT_TRUE(dealer.policyFor("b1")->accepted);
    EXPECT_FALSE(dealer.policyFor("b4"));
    const auto ids = [](const std::vector<CylinderBrandModel> &list) {
        QStringList out;
        for (const CylinderBrandModel &brand : list)
            out.push_back(brand.id);
        return out;
    };
    // A refill needs nothing but an accepted policy, so b2 and b1 both pass.
    EXPECT_EQ(ids(dealer.eligibleBrandsFor("refill_exchange", brands)), (QStringList{"b2", "b1"}));
    // A new cylinder also needs sellsNew. b2 is accepted without it and drops out, leaving b1.
    EXPECT_EQ(ids(dealer.eligibleBrandsFor("new_cylinder", brands)), (QStringList{"b1"}));
}

TEST(CylinderBrandModelTest, TakesTheIdFromUnderscoreIdFirst)
{
    // A null "_id" counts as missing and falls through to "id", where the number 7 becomes "7".
    // With neither key the id is empty and nothing is thrown.
    const struct
    {
        ordered_json map;
        const char *id;
    } cases[] = {
        {{{"_id", "a"}, {"id", "b"}}, "a"},
        {{{"_id", nullptr}, {"id", 7}}, "7"},
        {{{"name", "X"}}, ""},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.map.dump());
        EXPECT_EQ(CylinderBrandModel::fromMap(testCase.map).id, QString(testCase.id));
    }
}

// Signs a user in and records the states the cubit emits, so that tests can check their order as
// well as the last one. Requests go through the real repository to the fake server.
class OrderCubitTest : public AppFixture
{
protected:
    OrderCubitTest()
    {
        // The expiry is taken from the test's clock, 3600 seconds ahead, so that the token is
        // still valid by the clock the tests run on.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        listen();
    }

    // Records what is emitted from now on. The current state is not delivered on subscribing: one
    // check leaves exactly two entries, loading and the outcome.
    void listen()
    {
        m_subscription =
            m_cubit->listen([this](const OrderState &state) { m_seen.push_back(state); });
    }
    // Runs the check to its end, so the state can be read as soon as this returns.
    void check(const QString &location)
    {
        runTask(m_cubit->availableatlocation(&m_root.window, location));
    }
    void answer(const ordered_json &body)
    {
        m_server.on("GET", "/v2/coverage", ScriptedResponse::json(200, body.dump().c_str()));
    }

    AppRootStandIn m_root;
    // Held by pointer so that a test can replace it with a second cubit, as a restart would.
    std::unique_ptr<OrderCubit> m_cubit = std::make_unique<OrderCubit>();
    // Declared after the cubit and therefore destroyed before it.
    Subscription m_subscription;
    std::vector<OrderState> m_seen;
};

TEST_F(OrderCubitTest, SendsThePositionAndAnswersFromTheCacheWithin300Seconds)
{
    answer({{"available", true}, {"dealer", fullDealer()}});
    check(QStringLiteral("27.7, 85.3"));
    ASSERT_EQ(m_server.requests().size(), 1);
    EXPECT_EQ(m_server.requests()[0].path, "/v2/coverage");
    // The space after the comma in "27.7, 85.3" does not reach the query.
    EXPECT_EQ(m_server.requests()[0].rawQuery, "lat=27.7&lng=85.3");
    ASSERT_EQ(m_seen.size(), 2u);
    EXPECT_TRUE(m_seen[0].is<OrderLoading>());
    ASSERT_TRUE(m_seen[1].is<OrderAvailable>());
    EXPECT_EQ(m_seen[1].coverage()->dealer->id, u"d1");

    // The missing space and the extra third part make no difference, so this is the same position.
    // The clock has not been moved since the first check, which puts it within the 300 seconds,
    // and the request count stays at 1.
    check(QStringLiteral("27.7,85.3,9"));
    EXPECT_EQ(m_server.requests().size(), 1);
    EXPECT_TRUE(m_cubit->state().is<OrderAvailable>());
}

TEST_F(OrderCubitTest, DecidesAvailableOutOfStockAndUnavailable)
{
    const ordered_json sellsNothing = {
        {"id", "d"},
        {"offering",
         {{"sellsFullCylinder", false}, {"sellsHalfCylinder", false}, {"refillPrice", 0}}}};
    // Differs from the dealer above by a refill price of 1 instead of 0. That alone is enough to
    // make the dealer one that sells something.
    ordered_json refillOnly = sellsNothing;
    refillOnly["offering"]["refillPrice"] = 1;
    const struct
    {
        const char *name;
        ordered_json answer;
        // In the cases below 2 is the dealer with something to sell, 3 a dealer with nothing to
        // sell, and 4 an answer with no dealer or with available false.
        int expected;  // index of the state's alternative
    } cases[] = {
        {"available without dealer", {{"available", true}}, 4},
        {"dealer but not available", {{"available", false}, {"dealer", fullDealer()}}, 4},
        {"sells nothing", {{"available", true}, {"dealer", sellsNothing}}, 3},
        {"refill price 1", {{"available", true}, {"dealer", refillOnly}}, 2},
        {"no offering", {{"available", true}, {"dealer", {{"id", "d"}}}}, 3},
    };
    int lat = 1;
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        answer(testCase.answer);
        // Each case asks at its own latitude, "1,85", "2,85" and so on; at a repeated position the
        // cache would answer with the case before.
        check(QStringLiteral("%1,85").arg(lat++));
        EXPECT_EQ(int(m_cubit->state().value.index()), testCase.expected);
        // All three outcomes carry the coverage they were decided from, including the unavailable
        // one.
        ASSERT_TRUE(m_cubit->state().coverage());
    }
}

TEST_F(OrderCubitTest, AMalformedLocationIsLocationNotEnabledAfterLoading)
{
    const QString notEnabled = l10n::locationNotEnabled(&m_root.window);
    for (const char *location : {"27.7", ",", "abc,85.3", "27.7,", "nan,85"}) {
        SCOPED_TRACE(location);
        // Cleared for each location, so that the two states counted below belong to this check.
        m_seen.clear();
        check(QString::fromLatin1(location));
        ASSERT_EQ(m_seen.size(), 2u);
        EXPECT_TRUE(m_seen[0].is<OrderLoading>());
        ASSERT_TRUE(m_seen[1].is<OrderError>());
        EXPECT_EQ(m_seen[1].as<OrderError>()->message, notEnabled);
    }
    // The location is rejected before anything is sent; even so, loading has been emitted first.
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(OrderCubitTest, FailuresCarryTheirLocalizedText)
{
    m_server.on("GET", "/v2/coverage", ScriptedResponse::dropped());
    check(QStringLiteral("27.7,85.3"));
    ASSERT_TRUE(m_cubit->state().is<OrderError>());
    EXPECT_EQ(m_cubit->state().as<OrderError>()->message, l10n::networkError(&m_root.window));

    // The answer is valid JSON with status 200 but not an object. That gives the general text and
    // not the network one, which the dropped connection above gave.
    m_server.on("GET", "/v2/coverage", ScriptedResponse::json(200, "[1]"));
    check(QStringLiteral("27.8,85.3"));
    ASSERT_TRUE(m_cubit->state().is<OrderError>());
    EXPECT_EQ(m_cubit->state().as<OrderError>()->message, l10n::somethingWentWrong(&m_root.window));
}

TEST_F(OrderCubitTest, OfflineNothingIsEmittedAndAFailureForALeftPageIsDropped)
{
    // Offline, the check ends before the loading state, so the page keeps showing what it had.
    m_connectivity.setOnline(false);
    check(QStringLiteral("27.7,85.3"));
    EXPECT_TRUE(m_seen.empty());
    EXPECT_TRUE(m_server.requests().isEmpty());

    m_connectivity.setOnline(true);
    m_server.on("GET", "/v2/coverage", ScriptedResponse::json(500, R"({"code":"boom"})"));
    auto page = std::make_unique<QWidget>(&m_root.window);
    // The coroutine runs up to its first wait as soon as it is called, so loading is emitted while
    // the page still exists. The page is then destroyed with the request under way.
    QCoro::Task<void> task = m_cubit->availableatlocation(page.get(), QStringLiteral("1,2"));
    page.reset();
    runTask(std::move(task));
    // Loading is the single entry: the error needs the page it was meant for, and that page is
    // gone.
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_TRUE(m_seen[0].is<OrderLoading>());
}

TEST_F(OrderCubitTest, ARestartRestoresTheLastCoverageNotTheErrorAfterIt)
{
    answer({{"available", true}, {"dealer", fullDealer()}});
    check(QStringLiteral("27.7,85.3"));
    m_server.on("GET", "/v2/coverage", ScriptedResponse::json(500, R"({"code":"boom"})"));
    check(QStringLiteral("27.8,85.3"));
    ASSERT_TRUE(m_cubit->state().is<OrderError>());

    // The subscription is dropped before the cubit it belongs to is replaced.
    m_subscription = {};
    // A new cubit reads its state from the store. The error of the second check did not overwrite
    // the coverage saved by the first, so the cubit comes up available.
    m_cubit = std::make_unique<OrderCubit>();
    ASSERT_TRUE(m_cubit->state().is<OrderAvailable>());
    EXPECT_EQ(m_cubit->state().coverage()->dealer->displayName, u"Everest Gas");

    // Something unreadable under the key starts from nothing.
    m_stateStore.write(QStringLiteral("OrderCubit"), ordered_json::array());
    // An array is not the object that a saved coverage is.
    EXPECT_TRUE(OrderCubit().state().is<OrderInitial>());
    // This time the value is an object but slaDays is text. The constructor must survive a failure
    // inside the model as well as a value of the wrong type.
    m_stateStore.write(QStringLiteral("OrderCubit"),
                       ordered_json{{"dealer", {{"offering", {{"slaDays", "x"}}}}}});
    EXPECT_TRUE(OrderCubit().state().is<OrderInitial>());
}

TEST_F(OrderCubitTest, TheLatestCheckWinsOverAnOlderAnswerThatArrivesLater)
{
    // Answers by latitude: the check at 1 gets the dealer "old" after 150 ms, the one at 2 gets
    // "new" at once. The answers therefore arrive in the reverse order of the checks.
    m_server.onRequest("GET", "/v2/coverage", [](const RecordedRequest &request) {
        const bool old = request.rawQuery.startsWith("lat=1");
        ordered_json dealer = fullDealer();
        dealer["id"] = old ? "old" : "new";
        ScriptedResponse response = ScriptedResponse::json(
            200, ordered_json{{"available", true}, {"dealer", dealer}}.dump().c_str());
        if (old)
            response.delay = std::chrono::milliseconds(150);
        return response;
    });
    // Counted before launching, so that the wait at the end compares with what was already running
    // and not with zero.
    const std::size_t before = launchedRunning();
    launch(m_cubit->availableatlocation(&m_root.window, QStringLiteral("1,1")));
    // Makes sure the older request has reached the server before the newer check starts; otherwise
    // the order of the two would be left to chance.
    ASSERT_TRUE(waitUntil([this] { return m_server.requests().size() == 1; }));
    check(QStringLiteral("2,2"));
    // Waits for the older check to finish. Reading the state before that would pass even if the
    // late answer went on to overwrite the newer one.
    ASSERT_TRUE(waitUntil([before] { return launchedRunning() == before; }));
    ASSERT_TRUE(m_cubit->state().is<OrderAvailable>());
    EXPECT_EQ(m_cubit->state().coverage()->dealer->id, u"new");
}

}  // namespace
}  // namespace vorna::test
