#include "profile_routes.h"

#include "core/feature/feature_registry.h"
#include "core/user_type/staff_identity.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/profile/presentation/profile_session_switch.h"

#include "features/auth/api/me_repository.h"
#include "features/business/api/dealer_profile_repository.h"
#include "features/loyalty/api/loyalty_repository.h"
#include "features/profile/api/profile_routes.h"
#include "features/profile/presentation/contact_change_page.h"
#include "features/profile/presentation/profile_page.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "core/navigation/shell_hooks.h"

namespace vorna {

namespace {

// The avatar's multipart upload.
QCoro::Task<std::optional<QString>> uploadAvatarPicture(PickedPicture picture)
{
    // The picture (its temporary file) lives in this frame until the upload ends.
    const MeRepository repository;
    co_return co_await repository.uploadAvatar(picture.path());
}

QCoro::Task<LoyaltySummaryModel> fetchLoyalty(bool fresh)
{
    const LoyaltyRepository repository = fresh ? LoyaltyRepository().fresh() : LoyaltyRepository();
    co_return co_await repository.getSummary(1, 1);
}

QCoro::Task<MeResponseModel> fetchMe(bool fresh)
{
    const MeRepository repository = fresh ? MeRepository().fresh() : MeRepository();
    co_return co_await repository.getMe();
}

QCoro::Task<QString> fetchBusinessName(QString dealerId, bool fresh)
{
    const DealerProfileRepository repository =
        fresh ? DealerProfileRepository().fresh() : DealerProfileRepository();
    const DealerProfileModel dealer = co_await repository.fetch(std::move(dealerId));
    co_return dealer.displayName;
}

}  // namespace

void addProfileRoutes(RouteTable &routes)
{
    routes.add(kProfileRoute, [](const RouteState &, QWidget *parent) {
        return new ProfilePage({.fetchMe = fetchMe,
                                .fetchLoyalty = fetchLoyalty,
                                .uploadAvatar = uploadAvatarPicture,
                                .fetchBusinessName = fetchBusinessName},
                               parent);
    });
    routes.add(kEmailChangeRoute, [](const std::optional<QString> &email, QWidget *parent) {
        return new ContactChangePage(ContactChangePage::Kind::email, email.value_or(QString()),
                                     parent);
    });
    routes.add(kPhoneChangeRoute, [](QWidget *parent) {
        return new ContactChangePage(ContactChangePage::Kind::phone, QString(), parent);
    });
}

void registerProfileFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addProfileRoutes);
    registry.provideAppWide<ProfileCubit>();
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
                if (profile.state().isIdentity()) {
                    identity.roleKey = QStringList{profile.userTypeAsString(), profile.status(),
                                                   profile.isLinkedTo()}
                                           .join(QLatin1Char('|'));
                }
                if (const auto *deleted = profile.state().as<ProfileBusinessDeleted>()) {
                    identity.businessDeletedMessage = deleted->message.isEmpty()
                                                          ? ProfileCubit::businessDeletedMessage()
                                                          : deleted->message;
                }
                return identity;
            },
        .listen =
            [root](std::function<void()> listener) {
                return read<ProfileCubit>(root).listen(
                    [listener = std::move(listener)](const ProfileState &) { listener(); });
            },
        .refresh = [root] { read<ProfileCubit>(root).getProfileInfo(); },
    });
}

}  // namespace vorna
