/*
 * Opens the order composer against a scripted server and gives its tests ways to wait for sheets
 * and quotes. The constructor puts the holders into the root's scope and scripts default answers,
 * which a test can replace before or after openComposer. That call passes the address as query
 * items with the coverage object beside them, and comes back once the brands are loaded. The pages
 * work on the same holder objects that the tests inspect, and an order handed on to the payment
 * route ends up in m_drafts.
 */
#pragma once

// The order pages' root with what the composer and the payment page use: the brand and
// creation holders and the address book over the real address holders.
#include "features/order/api/coverage_model.h"
#include "features/order/api/order_draft_model.h"
#include "features/ordering/api/brand_cubit.h"
#include "features/ordering/presentation/cubit/order_create_cubit.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/presentation/setting_address_book.h"

#include "open_sheet.h"
#include "orders_root.h"

#include <QUrl>

namespace vorna::test {

// A dealer that sells full and half cylinders, accepts b1 (no exchange charge) and b2 (the
// default charge, sells new), with a catalogue of b1, b2 and a brand that is no real name.
inline nlohmann::ordered_json composerCoverageJson(bool full = true, bool half = true)
{
    // In nlohmann's braces a list made up of pairs that start with a string becomes an object and
    // other lists become arrays, so deliveryWindows is an array of one text and brandPolicies an
    // array of two objects.
    return {{"available", true},
            {"dealer",
             {{"id", "d1"},
              {"displayName", "Everest Gas"},
              {"offering",
               {{"sellsFullCylinder", full},
                {"sellsHalfCylinder", half},
                {"refillPrice", 1900},
                {"defaultExchangeCharge", 150},
                {"slaDays", 3},
                {"deliveryWindows", {"9-12"}}}},
              {"brandPolicies",
               {{{"brandId", "b1"}, {"accepted", true}, {"exchangeChargeOverride", 0}},
                {{"brandId", "b2"}, {"accepted", true}, {"sellsNew", true}}}}}}};
}

class ComposerPageTest : public OrdersPageTest
{
protected:
    // The sheet of that kind once it is open, with its first layout done.
    template <typename Sheet> static Sheet *waitForSheet()
    {
        Sheet *sheet = nullptr;
        // If the wait runs out the pointer stays null, so callers check it before use.
        waitUntil([&] { return (sheet = openSheet<Sheet>()) != nullptr; });
        AppRootStandIn::settle();
        return sheet;
    }
    ComposerPageTest()
    {
        ProviderScope &scope = ProviderScope::of(&m_root->window);
        scope.provide(&m_brands);
        scope.provide(&m_create);
        // Registered under the interface type, so a lookup for AddressBook finds it.
        scope.provide<AddressBook>(&m_book);
        m_root->routes.add(QStringLiteral("/PaymentPage"),
                           [this](const RouteState &state, QWidget *parent) {
                               // The pointer form of any_cast gives null for another type instead
                               // of throwing, so opening the route without a draft records
                               // nothing.
                               if (const auto *draft = std::any_cast<OrderDraftModel>(&state.extra))
                                   m_drafts.push_back(*draft);
                               return new QWidget(parent);
                           });
        m_server.on("GET", "/v2/brands",
                    ScriptedResponse::json(
                        200, R"([{"_id":"b1","name":"Alpha"},{"_id":"b2","name":"Beta"},)"
                             R"({"_id":"x","name":"--"}])"));
        m_server.on("GET", "/v2/me/loyalty", ScriptedResponse::json(500, "{}"));
        m_server.on("POST", "/v2/orders/quote",
                    ScriptedResponse::json(
                        200, R"({"dealer":{"id":"d1","displayName":"Everest Gas"},)"
                             R"("lines":[{"kind":"refill_exchange","qty":1,"lineTotal":1900,)"
                             R"("brandNameSnapshot":"Alpha"},{"kind":"delivery_fee","qty":1,)"
                             R"("lineTotal":50}],"totals":{"grandTotal":1950}})"));
        m_address.setFromMap({{"location", "Home"},
                              {"locationRaw", "27.7,85.3"},
                              {"addressStreet", "Lazimpat"},
                              {"addressBuilding", "B2"},
                              {"addressFloor", "3"},
                              {"addressDetails", "blue gate"}});
    }

    ~ComposerPageTest() override
    {
        // The root belongs to a base class and would otherwise be destroyed after the holders
        // below, leaving its pages with dangling pointers to them. Resetting it here takes the
        // pages down while the holders still exist.
        m_root.reset();
        AppRootStandIn::settle();
    }

    void openComposer(bool exchange, const nlohmann::ordered_json &coverage,
                      const char *locationRaw = "27.7,85.3")
    {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("exchange"), exchange ? "true" : "false");
        query.addQueryItem(QStringLiteral("location"), QStringLiteral("Home, Kathmandu"));
        query.addQueryItem(QStringLiteral("locationRaw"), QString::fromLatin1(locationRaw));
        m_root->open(QStringLiteral("/CustomerOrderbPage?") + query.toString(QUrl::FullyEncoded),
                     CoverageModel::fromMap(coverage));
        // This waits for the brands and not for a quote, so tests wait for the quote count
        // themselves.
        ASSERT_TRUE(waitUntil([this] { return m_brands.state().is<BrandLoaded>(); }));
        AppRootStandIn::settle();
    }

    int quoteRequests() const { return m_server.requestCount("POST", "/v2/orders/quote"); }
    QByteArray lastQuoteBody() const
    {
        QByteArray body;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.path == "/v2/orders/quote")
                body = request.body;
        }
        return body;
    }
    void settleQuotes()
    {
        // Before a quote has started the state is not loading either and this returns at once, so
        // wait for the expected quoteRequests() first.
        ASSERT_TRUE(waitUntil([this] { return !m_create.state().is<OrderCreateQuoteLoading>(); }));
        AppRootStandIn::settle();
    }

    BrandCubit m_brands;
    OrderCreateCubit m_create;
    AddressCubit m_address{nullptr, &m_stateStore};
    SavedAddressesCubit m_saved{SavedAddressesRepository(), &m_stateStore};
    // Built from the two holders above, so it has to be declared after them.
    SettingAddressBook m_book{m_address, m_saved};
    std::vector<OrderDraftModel> m_drafts;
};

}  // namespace vorna::test
