/*
 * Answers the shells' questions and requests by forwarding them to cubits, repositories and hooks,
 * so that the shells need not know the features behind them. The cubits are looked up from the
 * root widget at each call, and no state is kept besides that pointer. Changes reach a shell as
 * bare signals from the listen methods, after which it asks again for the identity or the order
 * count. Work that takes time is either launched and left to run or returned as a task for the
 * caller to await.
 */
#include "root_shell_services.h"

#include "features/app_version/data/repository/platform_config_repository.h"
#include "features/auth/data/repository/me_repository.h"
#include "features/order/api/order_list_cubit.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"

#include "core/auth/impersonation.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/deep_link/deep_link_inbox.h"
#include "core/deep_link/open_deep_link.h"
#include "core/navigation/home_refresh_hook.h"
#include "core/notifications/noticount_cubit.h"
#include "core/notifications/notification_bell_button.h"
#include "core/session/forced_logout.h"

#include <nlohmann/json.hpp>

namespace vorna {

RootShellServices::RootShellServices(QWidget *root)
    : m_root(root)
{}

ShellIdentity RootShellServices::identity() const
{
    const ProfileCubit &profile = read<ProfileCubit>(m_root);
    ShellIdentity identity;
    identity.userType = profile.userType();
    identity.displayUserType = profile.displayUserType();
    identity.userId = profile.userId();
    if (profile.state().isIdentity()) {
        // The key joins three parts, so a change in one of them changes the key. An empty part
        // keeps its separator: "a", "b" and "" give "a|b|". Outside an identity state the key
        // stays at its default.
        identity.roleKey =
            QStringList{profile.userTypeAsString(), profile.status(), profile.isLinkedTo()}.join(
                QLatin1Char('|'));
    }
    // The message is filled only in the deleted state; an empty one from the state is replaced by
    // the cubit's standard text, so the shell gets words to show.
    if (const auto *deleted = profile.state().as<ProfileBusinessDeleted>()) {
        identity.businessDeletedMessage =
            deleted->message.isEmpty() ? ProfileCubit::businessDeletedMessage() : deleted->message;
    }
    return identity;
}

Subscription RootShellServices::listenIdentity(std::function<void()> listener)
{
    return read<ProfileCubit>(m_root).listen(
        [listener = std::move(listener)](const ProfileState &) { listener(); });
}

void RootShellServices::refreshIdentity()
{
    read<ProfileCubit>(m_root).getProfileInfo();
}

// Launched without waiting: the call returns while the logout may still be running.
void RootShellServices::forceLogout()
{
    launch(ForcedLogout::run());
}

// userId is taken by value so that the coroutine's frame owns it until it is handed on; the
// repository lives in the same frame across the wait.
QCoro::Task<void> RootShellServices::registerPushSound(QString userId)
{
    const MeRepository repository;
    co_await repository.registerPushToken(std::move(userId));
}

// Both cubits are used again after the wait, so they must outlive it. Without a default among the
// saved addresses the current address stays as it is.
QCoro::Task<void> RootShellServices::loadSavedAddresses()
{
    auto &saved = read<SavedAddressesCubit>(m_root);
    auto &current = read<AddressCubit>(m_root);
    const Owner owner(m_root);
    co_await owner.call(saved.load());
    if (const std::optional<SavedAddressModel> address = saved.state().defaultAddress())
        current.setFromMap(address->toAddressState().toMap());
}

// Reports only whether a configuration came back; its content is dropped here.
QCoro::Task<bool> RootShellServices::cacheMoreLayout()
{
    const PlatformConfigRepository repository;
    const std::optional<PlatformShellConfigModel> config = co_await repository.fetchPublic();
    co_return config.has_value();
}

void RootShellServices::loadMyOrders()
{
    read<OrderListCubit>(m_root).loadMine();
}

int RootShellServices::ongoingOrderCount() const
{
    return int(read<OrderListCubit>(m_root).state().ongoingCount);
}

Subscription RootShellServices::listenOrders(std::function<void()> listener)
{
    return read<OrderListCubit>(m_root).listen(
        [listener = std::move(listener)](const OrderListState &) { listener(); });
}

bool RootShellServices::impersonating() const
{
    return Impersonation::active();
}

// The owner given here is also the key for detachDeepLinks, so a shell must pass the same object
// to both.
void RootShellServices::attachDeepLinks(const QObject *owner)
{
    DeepLinkInbox::attach(owner, openDeepLinkOnRoot);
}

void RootShellServices::detachDeepLinks(const QObject *owner)
{
    DeepLinkInbox::detach(owner);
}

void RootShellServices::refreshUnreadCount()
{
    launch(read<NoticountCubit>(m_root).getUnreadNotiCount());
}

void RootShellServices::refreshCustomerHome()
{
    runHomeRefreshHook();
}

QWidget *RootShellServices::makeBell(QWidget *navigatorContext, QWidget *parent)
{
    // The bell finds the unread count above the widget it is made under; the bar that
    // places it takes it as its own child.
    return new NotificationBellButton(parent ? parent : navigatorContext);
}

}  // namespace vorna
