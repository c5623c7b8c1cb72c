#pragma once

#include "features/subscription/data/models/subscription_model.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <vector>

namespace vorna {

// What pages of other features use of the signed-in user's alert subscriptions, whose
// holder belongs to this feature. The root provides the holder as this, in the session.
class AlertSubscriptions
{
public:
    virtual ~AlertSubscriptions() = default;

    // Reads the list afresh; completes when it is loaded or has failed. The newest read
    // wins: an older one's answer is dropped.
    virtual QCoro::Task<void> refresh() = 0;
    // Creates the subscription, then refreshes; a failed creation leaves the error state
    // with its code and keeps the list last loaded.
    virtual QCoro::Task<void> subscribe(QString kind, nlohmann::ordered_json scope) = 0;
    // Deletes the subscription, then refreshes; a failure as for subscribe.
    virtual QCoro::Task<void> unsubscribe(QString id) = 0;
    // The list while it is loaded; none in any other state (loading, failed, never read).
    virtual std::optional<std::vector<SubscriptionModel>> loaded() const = 0;
    // The list last loaded, kept while a read or a write runs and after one failed; none
    // before the first load.
    virtual const std::optional<std::vector<SubscriptionModel>> &lastLoaded() const = 0;
    // A read or a write runs: a switch or bell takes no tap.
    virtual bool busy() const = 0;
    // The code of the failure the holder stands in; none unless it failed.
    virtual std::optional<QString> failureCode() const = 0;
    // Calls changed after every change of state, until the subscription goes.
    virtual Subscription onChange(std::function<void()> changed) = 0;
    // Forgets the list: the user signed out.
    virtual void clearForLogout() = 0;
};

}  // namespace vorna
