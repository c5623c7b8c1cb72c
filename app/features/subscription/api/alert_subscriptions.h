#pragma once

#include "features/subscription/data/models/subscription_model.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace vorna {

// What pages of other features use of the user's alert subscriptions, whose holder belongs
// to this feature. The root provides the holder as this.
class AlertSubscriptions
{
public:
    virtual ~AlertSubscriptions() = default;

    // Reads the list afresh; completes when it is loaded or has failed.
    virtual QCoro::Task<void> refresh() = 0;
    // Creates the subscription, then refreshes; a failed creation leaves the error state.
    virtual QCoro::Task<void> subscribe(QString kind, nlohmann::ordered_json scope) = 0;
    // The list while it is loaded; none in any other state (loading, failed, never read).
    virtual std::optional<std::vector<SubscriptionModel>> loaded() const = 0;
    // Forgets the list: the user signed out.
    virtual void clearForLogout() = 0;
};

}  // namespace vorna
