#include "subscription_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

SubscriptionCubit::SubscriptionCubit(SubscriptionRepository repository)
    : Cubit(SubscriptionInitial{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> SubscriptionCubit::refresh()
{
    const Owner owner = this->owner();
    emit(SubscriptionLoading{});
    const SubscriptionRepository repository = m_repository.fresh().ownedBy(owner);
    QCoro::Task<std::vector<SubscriptionModel>> listing = asApiFailure(repository.listMine());
    Outcome<std::vector<SubscriptionModel>> items = co_await owner.attempt(std::move(listing));
    if (!items)
        co_return emit(SubscriptionError{});
    emit(SubscriptionLoaded{std::move(*items)});
}

QCoro::Task<void> SubscriptionCubit::subscribe(QString kind, nlohmann::ordered_json scope)
{
    const Owner owner = this->owner();
    const SubscriptionRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<SubscriptionModel> creating =
        asApiFailure(repository.subscribe(std::move(kind), std::move(scope)));
    const Outcome<SubscriptionModel> created = co_await owner.attempt(std::move(creating));
    if (!created)
        co_return emit(SubscriptionError{});
    co_await owner.call(refresh());
}

QCoro::Task<void> SubscriptionCubit::unsubscribe(QString id)
{
    const Owner owner = this->owner();
    const SubscriptionRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<void> deleting = repository.unsubscribe(std::move(id));
    const Outcome<void> deleted = co_await owner.attempt(std::move(deleting));
    if (!deleted)
        co_return emit(SubscriptionError{});
    co_await owner.call(refresh());
}

std::optional<std::vector<SubscriptionModel>> SubscriptionCubit::loaded() const
{
    if (const auto *list = state().as<SubscriptionLoaded>())
        return list->items;
    return std::nullopt;
}

void SubscriptionCubit::clearForLogout()
{
    emit(SubscriptionInitial{});
}

}  // namespace vorna
