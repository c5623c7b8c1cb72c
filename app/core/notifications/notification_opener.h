#pragma once

#include "notification_target.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

class QWidget;

namespace vorna {

struct RouteRequest;

// The conversation page a support notification or a thread list opens: the customer's
// conversation with the platform, or a dealer's conversation, with its dealer.
struct SupportThreadChoice final
{
    enum class Page { customer, business };

    Page page = Page::customer;
    QString threadId;
    QString dealerId;  // business only
    // The page's title; empty: the text of "support" ("Support"), as for a notification.
    QString title{};

    bool operator==(const SupportThreadChoice &) const = default;
};

// Whether the active role may open target: it is for every role, opens in any role, or
// is for the active role.
bool canOpenInCurrentRole(const QWidget *context, const NotificationTarget &target);

// Opens what the target's tap names, in the active role only; for another role the
// switch-role snack is all that happens. Never fails.
QCoro::Task<void> openNotification(QWidget *context, NotificationTarget target);

// The order's detail when orderId is set and the order can be read; otherwise the list of
// orders: the customer's page for a customer audience, else the shell's tab 1.
QCoro::Task<void> openOrderById(QWidget *context, std::optional<QString> orderId,
                                std::optional<NotificationAudience> audience);

// The conversation page for a target; none without a thread, and none for a dealer's
// conversation without its dealer.
std::optional<SupportThreadChoice> supportThreadPageFor(const NotificationTarget &target);

// Back one page when the navigator can go back, then the shell on tab index.
void goToNavTab(QWidget *context, int index);

// The info snack "This is for your <role> role…" with the "Switch role" action.
void showSwitchRoleSnack(QWidget *context, NotificationAudience audience);

// Opens location above the page of context without waiting for its result.
void pushRoute(QWidget *context, RouteRequest request);

}  // namespace vorna
