#pragma once

// The app root as the dealer's business pages see it: the settings stand-in with the staff
// identity and the business routes, on the fake server.
#include "features/business/business_routes.h"

#include "core/bloc/provider.h"
#include "core/notifications/noticount_cubit.h"
#include "core/navigation/deferred_page.h"
#include "core/user_type/staff_identity.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"

namespace vorna::test {

class BusinessRoot
{
public:
    BusinessRoot()
    {
        identity = {.dealerId = [this] { return dealerId; },
                    .userId = [] { return QStringLiteral("u1"); },
                    .name = [] { return QStringLiteral("Sita"); },
                    .can = [](const QString &) { return true; }};
        ProviderScope::of(&root.window).provide(&identity);
        ProviderScope::of(&root.window).provide(&noticount);
        addBusinessRoutes(root.routes);
    }

    // The page on top; a role page through the DeferredPage of its route.
    template <typename Page> Page *top() const
    {
        return qobject_cast<Page *>(DeferredPage::shownPage(root.navigator->currentPage()));
    }

    // Declared first, so ended last: what the root's end leaves to the event loop (the pages'
    // deferred deletions, the routes they wait on) runs before the next test, or the exit.
    struct SettleAfterwards
    {
        ~SettleAfterwards() { AppRootStandIn::settle(); }
    } settleAfterwards;
    QString dealerId = QStringLiteral("d1");
    StaffIdentity identity;
    NoticountCubit noticount{NoticountRepository(), nullptr, nullptr};
    AppRootStandIn root;
};

}  // namespace vorna::test
