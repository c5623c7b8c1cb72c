#pragma once

#include "features/subscription/data/models/subscription_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The user's alert subscriptions on the server. A plain value; every failure reaches the
// caller, an answer of another shape as ModelFormatError.
class SubscriptionRepository final : public ApiRepository<SubscriptionRepository>
{
public:
    SubscriptionRepository() = default;

    // GET "/subscriptions": "subscriptions" in the server's order; none listed is empty.
    QCoro::Task<std::vector<SubscriptionModel>> listMine() const;
    // POST "/subscriptions" {"kind", "scope"}; the created one from "subscription".
    QCoro::Task<SubscriptionModel> subscribe(QString kind, nlohmann::ordered_json scope) const;
    // DELETE "/subscriptions/:id".
    QCoro::Task<void> unsubscribe(QString id) const;
};

}  // namespace vorna
