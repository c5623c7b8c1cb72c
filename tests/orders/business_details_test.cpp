// The business details page: a staff member's own dealer, the dealer covering the current
// address for every other role, the address and coverage cards, and the gate of its entry.
#include "features/business_details/api/business_details_gate.h"
#include "features/business_details/business_details_routes.h"
#include "features/order/order_routes.h"
#include "features/order/presentation/views/merchant/merchant_detail_page.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/presentation/setting_address_book.h"

#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "core/network/api_service_v2.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "fake_active_role.h"
#include "run_task.h"

#include <QTest>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;

const QByteArray kCoverage = R"({"available":true,"dealer":{"id":"d1","displayName":"Everest Gas"}})";

class BusinessDetailsTest : public AppFixture
{
protected:
    BusinessDetailsTest()
        : m_root(std::make_unique<AppRootStandIn>())
    {
        ProviderScope::of(&m_root->window).provide<AddressBook>(&m_book);
        ProviderScope::of(&m_root->window).provide<ActiveRole>(&m_role);
        addBusinessDetailsRoutes(m_root->routes, makeMerchantDetailView);
    }
    ~BusinessDetailsTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }

    BusinessDetailsPage *open()
    {
        m_root->open(kBusinessDetailsRoute.path());
        auto *page = qobject_cast<BusinessDetailsPage *>(m_root->navigator->currentPage());
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(waitUntil(
                [&] { return page->phase() != BusinessDetailsPage::Phase::loading; }));
        }
        AppRootStandIn::settle();
        return page;
    }
    void placeAt(const char *raw)
    {
        m_address.setFromMap({{"location", "Home"}, {"locationRaw", raw}});
    }
    QString shownDealer(BusinessDetailsPage *page) const
    {
        auto *card = qobject_cast<MerchantDetailPage *>(page->merchantView());
        return card ? card->dealer().displayName : QString();
    }

    std::unique_ptr<AppRootStandIn> m_root;
    AddressCubit m_address{nullptr, &m_stateStore};
    SavedAddressesCubit m_saved{SavedAddressesRepository(), &m_stateStore};
    SettingAddressBook m_book{m_address, m_saved};
    FakeActiveRole m_role;
};

TEST_F(BusinessDetailsTest, ACustomerSeesTheDealerCoveringTheAddressOrTheCardThatFits)
{
    struct Case
    {
        const char *raw;
        QByteArray answer;
        BusinessDetailsPage::Phase phase;
        int requests;
        int status = 200;
    };
    const Case cases[] = {
        {"27.7,85.3", kCoverage, BusinessDetailsPage::Phase::found, 1},
        {" 27.7 , 85.3 ", R"({"available":false,"dealer":{"id":"d1"}})",
         BusinessDetailsPage::Phase::noMerchant, 1},
        {"27.7,85.3", R"({"available":true})", BusinessDetailsPage::Phase::noMerchant, 1},
        {"abc", kCoverage, BusinessDetailsPage::Phase::addressRequired, 0},
        {"", kCoverage, BusinessDetailsPage::Phase::addressRequired, 0},
        {"27.7,85.3", "{}", BusinessDetailsPage::Phase::failed, 1, 500},
    };
    for (UserType role : {UserType::customer, UserType::business}) {
        m_role.values.type = role;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.raw) + " " + c.answer.toStdString());
            ApiServiceV2::clearMemoryCache();
            m_server.clearRequests();
            placeAt(c.raw);
            m_server.on("GET", "/v2/coverage", ScriptedResponse::json(c.status, c.answer));
            BusinessDetailsPage *page = open();
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->phase(), c.phase);
            EXPECT_EQ(m_server.requestCount("GET", "/v2/coverage"), c.requests);
            if (c.phase == BusinessDetailsPage::Phase::found) {
                EXPECT_EQ(shownDealer(page), QStringLiteral("Everest Gas"));
            }
        }
    }
}

TEST_F(BusinessDetailsTest, AStaffMemberSeesTheirOwnDealerWithoutAnAddress)
{
    m_role.values = {.type = UserType::member, .linkedTo = QStringLiteral("d/7")};
    placeAt("");
    m_server.on("GET", "/v2/dealers/d%2F7",
                ScriptedResponse::json(200, R"({"_id":"d/7","displayName":"Kalimati Gas"})"));
    BusinessDetailsPage *page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->phase(), BusinessDetailsPage::Phase::found);
    EXPECT_EQ(shownDealer(page), QStringLiteral("Kalimati Gas"));
    EXPECT_EQ(m_server.requestCount("GET", "/v2/coverage"), 0);
}

TEST_F(BusinessDetailsTest, AnOvertakenLoadNeverShows)
{
    placeAt("27.7,85.3");
    m_server.onRequest("GET", "/v2/coverage", [](const RecordedRequest &request) {
        // The first point answers late with another dealer.
        if (request.rawQuery.contains("lat=27.7&")) {
            ScriptedResponse late = ScriptedResponse::json(
                200, R"({"available":true,"dealer":{"id":"d9","displayName":"Old Gas"}})");
            late.delay = 400ms;
            return late;
        }
        return ScriptedResponse::json(200, kCoverage);
    });
    m_root->open(kBusinessDetailsRoute.path());
    auto *page = qobject_cast<BusinessDetailsPage *>(m_root->navigator->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("GET", "/v2/coverage") == 1; }));
    placeAt("27.8,85.3");
    runTask(page->load());
    EXPECT_EQ(shownDealer(page), QStringLiteral("Everest Gas"));
    QTest::qWait(600);
    AppRootStandIn::settle();
    EXPECT_EQ(shownDealer(page), QStringLiteral("Everest Gas"));
}

TEST_F(BusinessDetailsTest, TheGateHidesItsEntryOnlyOutsideEveryArea)
{
    m_server.on("GET", "/v2/coverage/areas", ScriptedResponse::json(200, R"({"items":[
        {"polygon":{"type":"Polygon","coordinates":[[[85.3,27.7],[85.4,27.7],[85.4,27.8],
         [85.3,27.8]]]}}]})"));
    placeAt("");
    m_root->open(QStringLiteral("/ProbePage"));
    auto *entry = new QWidget;
    auto *gate = new BusinessDetailsGate(entry, m_root->navigator->currentPage());
    gate->show();
    EXPECT_TRUE(gate->showsChild());
    placeAt("27.0,84.0");
    ASSERT_TRUE(waitUntil([&] { return !gate->showsChild(); }));
    placeAt("27.75,85.35");
    EXPECT_TRUE(gate->showsChild());
    QTest::qWait(100);
    AppRootStandIn::settle();
    EXPECT_TRUE(gate->showsChild());
    delete gate;
}

}  // namespace
}  // namespace vorna::test
