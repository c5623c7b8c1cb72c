#pragma once

#include "core/notifications/notification_catalog.h"
#include "core/notifications/notification_kind.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace vorna {

class NotificationTypeGroup;

// Every notification type the platform sends, grouped by the role it is for (customer,
// agent, merchant, admin, then those for any role), each with its name, what a tap opens
// and its type as sent. It reads nothing: the page is the catalogue.
class AdminNotificationTypesPage final : public QWidget
{
    Q_OBJECT

public:
    explicit AdminNotificationTypesPage(QWidget *parent);

    // The groups in the page's order, and the entries of each.
    static std::vector<std::optional<NotificationAudience>> groupOrder();
    static std::vector<NotificationKind> kindsFor(std::optional<NotificationAudience> audience);
    const std::vector<NotificationTypeGroup *> &groups() const { return m_groups; }

private:
    std::vector<NotificationTypeGroup *> m_groups;
};

}  // namespace vorna
