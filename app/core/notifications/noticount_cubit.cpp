#include "noticount_cubit.h"

#include "core/utils/connectivity_check.h"
#include "core/utils/json_file_store.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

NoticountState restoreNoticount(const JsonFileStore *store)
{
    const nlohmann::ordered_json *stored =
        store ? store->value(NoticountCubit::storageKey()) : nullptr;
    if (!stored)
        return {};
    return NoticountState::fromJson(*stored).value_or(NoticountState{});
}

}  // namespace

NoticountCubit::NoticountCubit(NoticountRepository repository, ConnectivityCheck *connectivity,
                               JsonFileStore *store)
    : Cubit<NoticountState>(restoreNoticount(store))
    , m_repository(std::move(repository))
    , m_connectivity(connectivity)
    , m_store(store)
{
    m_persistence = listen([this](const NoticountState &state) {
        if (m_store && state.status == NoticountState::Status::success)
            m_store->write(storageKey(), state.model.toMap());
    });
}

QCoro::Task<bool> NoticountCubit::isOnline() const
{
    if (m_connectivity)
        co_return co_await m_connectivity->isReachable();
    co_return co_await checkConnectivity();
}

QCoro::Task<void> NoticountCubit::getUnreadNotiCount()
{
    const Owner owner = this->owner();
    // The count is asked for when it may have changed: never from the memory cache.
    const NoticountRepository repository = m_repository.fresh().ownedBy(owner);
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return;
    std::optional<UnreadNotiCountResponseModel> model;
    try {
        model = co_await owner.call(repository.getUnreadNotiCount());
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        // Any failure, a malformed answer included, is the error state.
    }
    emit(model ? NoticountState::success(*model) : NoticountState::error());
}

void NoticountCubit::reset()
{
    emit(NoticountState{});
    if (m_store)
        m_store->remove(storageKey());
}

}  // namespace vorna
