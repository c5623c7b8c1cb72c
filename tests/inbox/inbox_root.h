#pragma once

// The settings pages' root stand-in with what the root widget adds for the inbox: the two
// inbox holders over the fixture's store and connectivity, the active role the test sets,
// and the inbox's route.
#include "features/notification/notification_routes.h"
#include "features/notification/presentation/notification_cubit.h"

#include "core/notifications/noticount_cubit.h"
#include "core/notifications/opener_identity.h"
#include "core/notifications/order_detail_opener.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"

#include "app_root_stand_in.h"

#include <QApplication>

namespace vorna::test {

class InboxRoot final
{
public:
    // The pages go first; the pushes they answered resume on the next turn of the loop and
    // end there, not in a later test.
    ~InboxRoot()
    {
        root.reset();
        QCoreApplication::processEvents();
    }

    InboxRoot(ConnectivityCheck *connectivity, JsonFileStore *store)
        : inbox(NotificationRepository(), connectivity, store)
        , counts(NoticountRepository(), connectivity, store)
    {
        ProviderScope &scope = ProviderScope::of(&root->window);
        scope.provide(&inbox);
        scope.provide(&counts);
        role = {.current = [this] { return audience; },
                .refreshIdentity = [this] { ++identityRefreshes; },
                .switchRole = [this](QWidget *) { ++switchOffers; }};
        scope.provide(&role);
        orderDetail.open = [this](QWidget *, QString orderId) { return openOrder(orderId); };
        scope.provide(&orderDetail);
        addNotificationRoutes(root->routes);
    }

    QStringList locations() const { return root->navigator->locations(); }
    QWidget *page() const { return root->navigator->currentPage(); }
    // The message of the snack bar over the current page; empty when none shows.
    QString snack() const
    {
        const SnackPanel *panel = currentSnackBar(page());
        return panel ? panel->message() : QString();
    }
    // Takes away the snack bars on screen; one with an action stays until it is tapped.
    void clearSnacks()
    {
        qDeleteAll(root->window.findChildren<SnackPanel *>());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The order feature's side of opening an order: records the order asked for, and has
    // it read only when its id is in readableOrders.
    QCoro::Task<bool> openOrder(QString orderId)
    {
        openedOrders << orderId;
        co_return readableOrders.contains(orderId);
    }

    NotificationCubit inbox;
    NoticountCubit counts;
    OpenerIdentity role;
    OrderDetailOpener orderDetail;
    QStringList readableOrders{QStringLiteral("o1")};
    QStringList openedOrders;
    NotificationAudience audience = NotificationAudience::customer;
    int identityRefreshes = 0;
    int switchOffers = 0;
    // Last: the pages go before the holders they read.
    std::unique_ptr<AppRootStandIn> root = std::make_unique<AppRootStandIn>();
};

}  // namespace vorna::test
