/*
 * Shows the profile page for a still picture, filled from a fixed sample user. buildProfilePreview
 * matches the target name and makes a ProfilePreview, which provides the cubit, registers two
 * routes and pushes the page above a blank one. The page is handed fetchSample as its source, so
 * the sample user comes from the literal here. A new target needs both its name in
 * profilePreviewTargets and its branch in the builder.
 */
#include "profile_preview.h"

#include "features/auth/data/models/me_response_model.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/profile/presentation/profile_page.h"

#include "core/bloc/provider.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "kit_renderer.h"

#include <nlohmann/json.hpp>

#include <QVBoxLayout>

namespace vorna::render {

namespace {

MeResponseModel sampleMe()
{
    // The parser throws on malformed text. As the call runs inside the fetchSample coroutine, a
    // slip in this literal surfaces where that task is awaited.
    return MeResponseModel::fromMap(nlohmann::ordered_json::parse(R"({
        "user": {"id": "u1", "name": "Sita Kumari Sharma", "phone": "9801234567",
                 "email": "sita.sharma@example.com", "username": "sita_s",
                 "googleLinked": true, "appleLinked": false},
        "memberships": [], "onboarding": {}})"));
}

QCoro::Task<MeResponseModel> fetchSample(bool)
{
    // The flag is ignored, so each fetch gives the same user.
    co_return sampleMe();
}

// The page on a navigator above a blank page, with the holders it reads.
class ProfilePreview final : public QWidget
{
public:
    ProfilePreview(const QString &location, const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
        , m_profile(ProfileRepository(), nullptr, nullptr, nullptr)
    {
        ProviderScope &scope = ProviderScope::of(this);
        // Provided before the push below, so that a page looking for the cubit while it is being
        // built finds it.
        scope.provide(&m_profile);
        m_routes.add(QStringLiteral("/ProfilePage"), [](const RouteState &, QWidget *page) {
            return new ProfilePage({.fetchMe = fetchSample, .uploadAvatar = {}}, page);
        });
        m_routes.add(QStringLiteral("/RenderBase"),
                     [](const RouteState &, QWidget *page) { return new QWidget(page); });
        m_navigator = new VornaNavigator(m_routes, this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_navigator);
        m_navigator->go(QStringLiteral("/RenderBase"));
        m_push = m_navigator->push(location);
        setMinimumHeight(options.size.height());
    }

private:
    ProfileCubit m_profile;
    RouteTable m_routes;
    VornaNavigator *m_navigator = nullptr;
    QCoro::Task<std::any> m_push;
};

}  // namespace

QStringList profilePreviewTargets()
{
    return {QStringLiteral("profile_page")};
}

QWidget *buildProfilePreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    if (target == QLatin1String("profile_page"))
        return new ProfilePreview(QStringLiteral("/ProfilePage"), options, host);
    // Null means that the name is not one of this builder's.
    return nullptr;
}

}  // namespace vorna::render
