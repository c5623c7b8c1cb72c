/*
 * Connects the profile page and the two contact change pages to their routes. The profile page is
 * handed free coroutines for its reads and its upload, so the repositories are chosen here and
 * other callers can pass different ones. Each coroutine makes its own repository for the call.
 */
#include "profile_routes.h"

#include "core/feature/feature_registry.h"

#include "features/auth/api/me_repository.h"
#include "features/business/api/dealer_profile_repository.h"
#include "features/loyalty/api/loyalty_repository.h"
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
    // A named local lives in the coroutine frame, so the repository is still there when
    // getSummary() resumes after a wait.
    const LoyaltyRepository repository = fresh ? LoyaltyRepository().fresh() : LoyaltyRepository();
    co_return co_await repository.getSummary(1, 1);
}

QCoro::Task<MeResponseModel> fetchMe(bool fresh)
{
    const MeRepository repository = fresh ? MeRepository().fresh() : MeRepository();
    co_return co_await repository.getMe();
}

// The id is taken by value: a reference could outlive the caller's string while the coroutine
// waits. The copy is then free to be moved into fetch().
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
    // The address is optional in the route; without one the page opens with an empty string.
    routes.add(kEmailChangeRoute, [](const std::optional<QString> &email, QWidget *parent) {
        return new ContactChangePage(ContactChangePage::Kind::email, email.value_or(QString()),
                                     parent);
    });
    // This route brings no number, so the page starts with an empty string.
    routes.add(kPhoneChangeRoute, [](QWidget *parent) {
        return new ContactChangePage(ContactChangePage::Kind::phone, QString(), parent);
    });
}

void registerProfileFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addProfileRoutes);
}

}  // namespace vorna
