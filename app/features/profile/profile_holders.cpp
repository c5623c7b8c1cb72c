/*
 * Sets up one ProfileCubit and lets the other identity types answer from it. The closures of the
 * staff and shell identities keep root and look the cubit up at each call, so their answers follow
 * its current state and no copy has to be refreshed. This needs root to outlive them.
 */
#include "profile_holders.h"

#include "features/profile/presentation/profile_cubit.h"
#include "features/profile/presentation/profile_session_switch.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/shell_hooks.h"
#include "core/user_type/staff_identity.h"

namespace vorna {

void registerProfileHolders(FeatureRegistry &registry)
{
    registry.provideAppWide<ProfileCubit>();
    // Offers the cubit registered above under a second type; no second holder is made, so both
    // lookups share one state.
    registry.provideAs<ActiveRole, ProfileCubit>();
    registry.provideAppWide<ImpersonationIdentity>([](QWidget *root) {
        return std::make_unique<ProfileSessionSwitch>(read<ProfileCubit>(root));
    });
    registry.provideAppWide<StaffIdentity>([](QWidget *root) {
        return std::make_unique<StaffIdentity>(StaffIdentity{
            .dealerId = [root] { return read<ProfileCubit>(root).isLinkedTo(); },
            .userId = [root] { return read<ProfileCubit>(root).userId(); },
            .name = [root] { return read<ProfileCubit>(root).name(); },
            .can =
                [root](const QString &capability) {
                    return read<ProfileCubit>(root).can(capability);
                },
        });
    });
    registry.onSessionEnd([](QWidget *root) { read<ProfileCubit>(root).reset(); });
    registry.provideAppWide<ShellIdentitySource>(makeShellIdentity);
}

std::unique_ptr<ShellIdentitySource> makeShellIdentity(QWidget *root)
{
    return std::make_unique<ShellIdentitySource>(ShellIdentitySource{
        .current =
            [root] {
                const ProfileCubit &profile = read<ProfileCubit>(root);
                ShellIdentity identity;
                identity.userType = profile.userType();
                identity.displayUserType = profile.displayUserType();
                identity.userId = profile.userId();
                // The key joins three values, so a change in one of them changes the key:
                // "member", "member" and "d1" give "member|member|d1". An empty link still leaves
                // its bar at the end. Outside an identity state the key stays empty.
                if (profile.state().isIdentity()) {
                    identity.roleKey = QStringList{profile.userTypeAsString(), profile.status(),
                                                   profile.isLinkedTo()}
                                           .join(QLatin1Char('|'));
                }
                // as() gives null in other states, which leaves the message unset. A deletion
                // without its own text falls back to the general one.
                if (const auto *deleted = profile.state().as<ProfileBusinessDeleted>()) {
                    identity.businessDeletedMessage = deleted->message.isEmpty()
                                                          ? ProfileCubit::businessDeletedMessage()
                                                          : deleted->message;
                }
                return identity;
            },
        .listen =
            [root](std::function<void()> listener) {
                // The new state is dropped on the way, so a listener has to call current() to
                // learn what changed.
                return read<ProfileCubit>(root).listen(
                    [listener = std::move(listener)](const ProfileState &) { listener(); });
            },
        .refresh = [root] { read<ProfileCubit>(root).getProfileInfo(); },
    });
}

}  // namespace vorna
