#include "profile_routes.h"

#include "core/feature/feature_registry.h"
#include "core/user_type/staff_identity.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/profile/presentation/profile_session_switch.h"

#include "features/auth/data/repository/me_repository.h"
#include "features/loyalty/data/repository/loyalty_repository.h"
#include "features/profile/api/profile_routes.h"
#include "features/profile/presentation/contact_change_page.h"
#include "features/profile/presentation/profile_page.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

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

}  // namespace

void addProfileRoutes(RouteTable &routes)
{
    routes.add(kProfileRoute, [](const RouteState &, QWidget *parent) {
        return new ProfilePage(
            {.fetchMe = fetchMe, .fetchLoyalty = fetchLoyalty, .uploadAvatar = uploadAvatarPicture},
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
}

}  // namespace vorna
