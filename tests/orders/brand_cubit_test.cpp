// The brand catalogue holder over the real repository and the fake server.
#include "features/ordering/api/brand_cubit.h"

#include "core/bloc/owner.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

namespace vorna::test {
namespace {

class BrandCubitTest : public AppFixture
{
protected:
    BrandCubitTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        m_subscription =
            m_cubit.listen([this](const BrandState &state) { m_seen.push_back(state); });
    }

    BrandCubit m_cubit;
    Subscription m_subscription;
    std::vector<BrandState> m_seen;
};

TEST_F(BrandCubitTest, LoadsOnceAndKeepsObjectElementsOnly)
{
    m_server.on("GET", "/v2/brands",
                ScriptedResponse::json(200, R"([{"_id":"a","name":"X"},5,{"id":7}])"));
    runTask(m_cubit.loadBrands());
    ASSERT_EQ(m_seen.size(), 2u);
    EXPECT_TRUE(m_seen[0].is<BrandLoading>());
    const std::vector<CylinderBrandModel> brands = m_cubit.brands();
    ASSERT_EQ(brands.size(), 2u);
    EXPECT_EQ(brands[0], (CylinderBrandModel{.id = "a", .name = "X", .nameNe = ""}));
    EXPECT_EQ(brands[1], (CylinderBrandModel{.id = "7", .name = "", .nameNe = ""}));

    runTask(m_cubit.loadBrands());
    EXPECT_EQ(m_seen.size(), 2u);
    EXPECT_EQ(m_server.requestCount("GET", "/v2/brands"), 1);
}

TEST_F(BrandCubitTest, AnObjectAnswerIsAnEmptyCatalogueAndAFailureIsRetried)
{
    m_server.on("GET", "/v2/brands", ScriptedResponse::json(500, R"({"code":"boom"})"));
    runTask(m_cubit.loadBrands());
    EXPECT_TRUE(m_cubit.state().is<BrandError>());

    m_server.on("GET", "/v2/brands", ScriptedResponse::json(200, R"({"items":[]})"));
    runTask(m_cubit.loadBrands());
    ASSERT_EQ(m_seen.size(), 4u);
    EXPECT_TRUE(m_seen[2].is<BrandLoading>());
    ASSERT_TRUE(m_cubit.state().is<BrandLoaded>());
    EXPECT_TRUE(m_cubit.brands().empty());
}

TEST_F(BrandCubitTest, ALoadWhileOneIsUnderWaySendsNoSecondRequest)
{
    ScriptedResponse slow = ScriptedResponse::json(200, R"([{"_id":"a","name":"X"}])");
    slow.delay = std::chrono::milliseconds(50);
    m_server.on("GET", "/v2/brands", slow);
    const std::size_t before = launchedRunning();
    launch(m_cubit.loadBrands());
    runTask(m_cubit.loadBrands());
    ASSERT_TRUE(waitUntil([before] { return launchedRunning() == before; }));
    EXPECT_EQ(m_server.requestCount("GET", "/v2/brands"), 1);
    EXPECT_EQ(m_cubit.brands().size(), 1u);
}

}  // namespace
}  // namespace vorna::test
