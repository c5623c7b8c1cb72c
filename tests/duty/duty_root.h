#pragma once

// The app root as the agent's and the dealer's pages see it: the settings stand-in with the
// staff identity and the routes of these pages, on the fake server.
#include "features/agent/agent_routes.h"
#include "features/day_end/day_end_routes.h"

#include "core/bloc/provider.h"
#include "core/navigation/deferred_page.h"
#include "core/user_type/staff_identity.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"

#include <nlohmann/json.hpp>

#include <QSet>

namespace vorna::test {

class DutyRoot
{
public:
    DutyRoot()
    {
        identity = {
            .dealerId = [this] { return dealerId; },
            .userId = [this] { return userId; },
            .name = [this] { return name; },
            .can = [this](const QString &capability) { return capabilities.contains(capability); }};
        ProviderScope::of(&root.window).provide(&identity);
        addAgentRoutes(root.routes);
        addDayEndRoutes(root.routes);
    }

    // The page on top; a role page through the DeferredPage of its route.
    template <typename Page> Page *top() const
    {
        return qobject_cast<Page *>(DeferredPage::shownPage(root.navigator->currentPage()));
    }

    QString dealerId = QStringLiteral("d1");
    QString userId = QStringLiteral("u1");
    QString name = QStringLiteral("Hari Thapa");
    QSet<QString> capabilities;
    StaffIdentity identity;
    AppRootStandIn root;
};

// A delivered order as the server writes it.
inline nlohmann::ordered_json deliveredOrder(const char *number, const char *completedAt,
                                             qint64 total, const char *paymentState)
{
    nlohmann::ordered_json order = {{"_id", number},
                                    {"orderNumber", number},
                                    {"status", "delivered"},
                                    {"totals", {{"grandTotal", total}}},
                                    {"payment", {{"state", paymentState}}}};
    if (completedAt)
        order["completedAt"] = completedAt;
    return order;
}

inline QByteArray itemsPage(std::vector<nlohmann::ordered_json> items)
{
    return nlohmann::ordered_json{{"items", items}, {"page", 1}, {"total", items.size()}}
        .dump()
        .c_str();
}

}  // namespace vorna::test
