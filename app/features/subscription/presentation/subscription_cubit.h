#pragma once

#include "subscription_state.h"

#include "features/subscription/api/alert_subscriptions.h"
#include "features/subscription/data/repository/subscription_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <map>

namespace vorna {

// The signed-in user's alert subscriptions. Nothing loads the list at start; its first user
// does. The list last loaded stays beside every later state, so that a bell keeps its look
// while a read runs or after a write failed. Each write runs through an intent of its own,
// keyed by what it writes: the same press again while it runs sends nothing, and a lost
// answer is read back from the list before anything is sent again.
class SubscriptionCubit final : public Cubit<SubscriptionState>, public AlertSubscriptions
{
public:
    explicit SubscriptionCubit(SubscriptionRepository repository = {});

    QCoro::Task<void> refresh() override;
    QCoro::Task<void> subscribe(QString kind, nlohmann::ordered_json scope) override;
    QCoro::Task<void> unsubscribe(QString id) override;
    std::optional<std::vector<SubscriptionModel>> loaded() const override;
    const std::optional<std::vector<SubscriptionModel>> &lastLoaded() const override
    {
        return m_lastLoaded;
    }
    bool busy() const override;
    std::optional<QString> failureCode() const override;
    Subscription onChange(std::function<void()> changed) override;
    void clearForLogout() override;

private:
    // The intent for figures, made on first use; null while it runs.
    WriteIntent *idleIntent(const QString &figures);
    template <typename Write> QCoro::Task<void> write(Write write);

    SubscriptionRepository m_repository;
    std::optional<std::vector<SubscriptionModel>> m_lastLoaded;
    std::map<QString, WriteIntent> m_intents;
    quint64 m_readGeneration = 0;
    int m_writing = 0;
};

}  // namespace vorna
