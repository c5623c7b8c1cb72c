#pragma once

#include "subscription_state.h"

#include "features/subscription/api/alert_subscriptions.h"
#include "features/subscription/data/repository/subscription_repository.h"

#include "core/bloc/cubit.h"

namespace vorna {

// The user's alert subscriptions, one holder for the process. Nothing loads the list at
// start; its first user does.
class SubscriptionCubit final : public Cubit<SubscriptionState>, public AlertSubscriptions
{
public:
    explicit SubscriptionCubit(SubscriptionRepository repository = {});

    QCoro::Task<void> refresh() override;
    QCoro::Task<void> subscribe(QString kind, nlohmann::ordered_json scope) override;
    // Deletes the subscription, then refreshes; a failed deletion leaves the error state.
    QCoro::Task<void> unsubscribe(QString id);
    std::optional<std::vector<SubscriptionModel>> loaded() const override;
    void clearForLogout() override;

private:
    SubscriptionRepository m_repository;
};

}  // namespace vorna
