/*
 * Gives page tests a signed-in app and the JSON to feed the fake server. The two JSON functions
 * build order documents and list pages, which tests script as answers. The fixture signs in,
 * shares its holders through the root window and adds the routes, so a derived test only has to
 * script its answers, open a location and read the result through page(). The holders belong to
 * the fixture and must outlive the root that uses them.
 */
#pragma once

// The app root as the order pages see it: the settings stand-in (holders, theme, language,
// navigator) with the identity holder, the order holders and the order routes, on the fake
// server.
#include "features/auth/api/me_response_model.h"
#include "features/order/api/order_action_cubit.h"
#include "features/order/api/order_list_cubit.h"
#include "features/order/order_pages_routes.h"
#include "features/order/order_routes.h"
#include "features/ordering/ordering_routes.h"
#include "features/profile/presentation/profile_cubit.h"

#include "core/user_type/active_role.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTest>

namespace vorna::test {

// An order document as the server writes it, from a few fields.
inline nlohmann::ordered_json
orderJson(const char *id, const char *status,
          nlohmann::ordered_json extra = nlohmann::ordered_json::object())
{
    nlohmann::ordered_json order = {{"_id", id},
                                    {"orderNumber", std::string("ORD-") + id},
                                    {"status", status},
                                    {"dealerNameSnapshot", "Everest Gas"},
                                    {"lines",
                                     {{{"kind", "refill_exchange"},
                                       {"qty", 2},
                                       {"lineTotal", 3800},
                                       {"brandNameSnapshot", "Nepal Gas"}}}},
                                    {"totals", {{"grandTotal", 3850}}},
                                    {"placedAt", "2026-03-01T04:15:00Z"}};
    // Keys in extra replace top-level fields whole, without merging nested ones: passing totals
    // with only a grandTotal drops whatever else totals held.
    order.update(extra);
    return order;
}

inline QByteArray pageJson(std::vector<nlohmann::ordered_json> items, qint64 total, bool hasMore,
                           qint64 page = 1)
{
    // The total is given separately from the items, so a page can claim more orders than it lists.
    // The bytes are copied before the dumped string goes away.
    return nlohmann::ordered_json{
        {"items", items}, {"page", page}, {"total", total}, {"hasMore", hasMore}}
        .dump()
        .c_str();
}

class OrdersPageTest : public AppFixture
{
protected:
    OrdersPageTest()
    {
        // The expiry is counted from the fake clock, so the token stays valid for an hour of test
        // time.
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        ProviderScope &scope = ProviderScope::of(&m_root->window);
        scope.provide(&m_profile);
        scope.provide(&m_orders);
        scope.provide(&m_actions);
        // The same object is provided a second time under its interface, so a lookup by either
        // type sees one role.
        scope.provide<ActiveRole>(&m_profile);
        addOrderRoutes(m_root->routes);
        addOrderingRoutes(m_root->routes);
        signInAs("customer");
    }
    // Dropping the root first and then settling lets pending deletions run while the holders are
    // still alive.
    ~OrdersPageTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }

    // role: "customer", "admin", or a membership role ("owner", "delivery").
    void signInAs(const char *role)
    {
        // A customer has neither platform roles nor memberships; an admin gets the first, and any
        // other role becomes a membership of dealer d1.
        nlohmann::ordered_json me = {{"user", {{"id", "u1"}}}};
        if (std::string(role) == "admin")
            me["user"]["platformRoles"] = {"platform_admin"};
        else if (std::string(role) != "customer")
            me["memberships"] = {{{"dealerId", "d1"}, {"role", role}}};
        m_profile.emitFromLogin(QStringLiteral("Sita"), QStringLiteral("9800000000"),
                                MeResponseModel::fromMap(me));
    }

    // Gives null while a page of another type is on top, so waits can test the pointer until the
    // expected page arrives.
    template <typename Page> Page *page() const
    {
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }

    ProfileCubit m_profile{ProfileRepository(), &m_connectivity, nullptr, nullptr};
    OrderListCubit m_orders;
    OrderActionCubit m_actions;
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

}  // namespace vorna::test
