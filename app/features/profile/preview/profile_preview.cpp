/*
 * Builds pages filled with sample data, picked by target name. buildProfilePreview() turns the
 * name into a location, an optional extra and a role, and ProfilePreview fills the holders, offers
 * them in its scope, adds the routes and opens the location. The profile page gets its data from
 * coroutines that return fixed models, while the saved addresses page reads from a fake server.
 * Holders and server have to be ready before the page opens, because the page may read them as it
 * is built.
 */
#include "profile_preview.h"

#include "features/admin/presentation/widgets/admin_access_card.h"
#include "features/auth/api/me_response_model.h"
#include "features/business/presentation/widgets/agent_employer_card.h"
#include "features/linked/presentation/unlink_cubit.h"
#include "features/map_picker/map_picker_routes.h"
#include "features/map_picker/presentation/map_page.h"
#include "features/map_picker/presentation/widgets/place_suggestions_panel.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/profile/presentation/profile_page.h"
#include "features/profile/presentation/profile_role_cards.h"
#include "features/profile/presentation/widgets/avatar_picker_sheet.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/setting_routes.h"

#include "core/bloc/provider.h"
#include "core/frame/vorna_card.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "core/widget/fields/text_controller.h"
#include "features/map_picker/api/map_picker_routes.h"
#include "features/setting/api/setting_routes.h"
#include "fake_platform_server.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QHostAddress>

namespace vorna::render {

namespace {

// The id, name and phone are the same as in previewIdentity(), so that the fetched account and the
// emitted identity describe one person. Change them together.
MeResponseModel sampleMe()
{
    return MeResponseModel::fromMap(nlohmann::ordered_json::parse(R"({
        "user": {"id": "u1", "name": "Sita Kumari Sharma", "phone": "9801234567",
                 "email": "sita.sharma@example.com", "username": "sita_s",
                 "googleLinked": true, "appleLinked": false, "avatarSampleId": 2},
        "memberships": [], "onboarding": {}})"));
}

// A small address book: the default at home, an office and one with a label of its own.
constexpr const char *kSampleAddresses[] = {
    R"({"_id":"a1","text":"Thamel Marg, Kathmandu","label":"home",)"
    R"("point":{"coordinates":[85.3123,27.7149]},"street":"Chaksibari Marg",)"
    R"("building":"Hotel Yak","floor":"3"})",
    R"({"_id":"a2","text":"Lalitpur","label":"work","street":"Jhamsikhel Road",)"
    R"("building":"Sunrise Tower","floor":"Ground"})",
    R"({"_id":"a3","text":" , ","label":"Mamaghar",)"
    R"("point":{"coordinates":[85.43,27.67]}})"};

// Takes one entry of kSampleAddresses. An entry is joined from several raw strings, and the parser
// throws when the joined text is not valid JSON, so mind the commas at the seams.
SavedAddressModel sampleAddress(const char *json)
{
    return SavedAddressModel::fromApiMap(nlohmann::ordered_json::parse(json));
}

// Answers the saved addresses page's read with the same book, so that the picture waits for
// no read that never ends.
void serveSampleAddresses(QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment takes over the server, which has to go on answering after this function
    // returns; a local one would be gone before the page reads.
    auto &server = environment.keep(std::make_unique<test::FakePlatformServer>());
    nlohmann::ordered_json book = nlohmann::ordered_json::array();
    for (const char *json : kSampleAddresses)
        book.push_back(nlohmann::ordered_json::parse(json));
    // The same array that fills the cubit is sent as the response body, so the list does not
    // change when the read comes back.
    server.on("GET", "/v2/addresses",
              test::ScriptedResponse::json(200, QByteArray::fromStdString(book.dump())));
    environment.serveFrom(server.baseUrl().toString().toUtf8());
}

// The flag for a fresh read is ignored. With no co_await inside, the task is finished when the
// call returns. A balance of 120 against 500 shows an account that cannot redeem yet.
QCoro::Task<LoyaltySummaryModel> fetchLoyaltySample(bool)
{
    co_return LoyaltySummaryModel{.balance = 120, .pointsRequiredForRedemption = 500};
}

QCoro::Task<MeResponseModel> fetchSample(bool)
{
    co_return sampleMe();
}

// Echoes the id it was asked for, so the card gets a profile that matches its dealer. The name
// equals the one from fetchBusinessSample(), which keeps the page and the card in agreement.
QCoro::Task<DealerProfileModel> fetchEmployerSample(QString dealerId)
{
    co_return DealerProfileModel{.id = dealerId,
                                 .displayName = QStringLiteral("Himalayan Gas Udhyog")};
}

QCoro::Task<QString> fetchBusinessSample(QString, bool)
{
    co_return QStringLiteral("Himalayan Gas Udhyog");
}

// Who the page is for: a customer, a delivery member of a dealer, an administrator, or a
// customer still linked to a dealer.
enum class PreviewRole { customer, member, admin, linkedCustomer };

// The role is spread over four fields. A member has status and user type "member" and the link
// "d1"; a linked customer has the same link but stays "customer" in both. An administrator keeps
// the status "customer" and differs by the admin flag and the user type.
ProfileState previewIdentity(PreviewRole role)
{
    const bool member = role == PreviewRole::member;
    return {ProfileMinimal{.id = QStringLiteral("u1"),
                           .name = QStringLiteral("Sita Kumari Sharma"),
                           .status = member ? QStringLiteral("member") : QStringLiteral("customer"),
                           .phoneNumber = QStringLiteral("9801234567"),
                           .isLinkedTo = member || role == PreviewRole::linkedCustomer
                                             ? QStringLiteral("d1")
                                             : QString(),
                           .admin = role == PreviewRole::admin,
                           .userType = member                       ? QStringLiteral("member")
                                       : role == PreviewRole::admin ? QStringLiteral("admin")
                                                                    : QStringLiteral("customer"),
                           .dealerCapabilities = {}}};
}

// The page on a navigator above a blank page, with the holders it reads.
class ProfilePreview final : public QWidget
{
public:
    // prepare: what the preview does to the page once it is open.
    ProfilePreview(const QString &location, std::any extra, const RenderOptions &options,
                   QWidget *parent, const std::function<void(QWidget *)> &prepare = {},
                   PreviewRole role = PreviewRole::customer)
        : QWidget(parent)
        , m_profile(ProfileRepository(), nullptr, nullptr, nullptr)
        , m_address(nullptr, nullptr)
        , m_saved(SavedAddressesRepository(), nullptr)
    {
        ProviderScope &scope = ProviderScope::of(this);
        // A plain customer emits nothing, so the cubit stays in the state it was constructed with
        // and the page relies on its own fetch.
        if (role != PreviewRole::customer)
            m_profile.emit(previewIdentity(role));
        scope.provide(&m_profile);
        // Offered under the type BusinessUnlink, because a lookup goes by the type named here and
        // not by the class of the object.
        scope.provide<BusinessUnlink>(&m_unlink);
        scope.provide(&m_roleCards);
        scope.provide(&m_address);
        scope.provide(&m_saved);
        for (const char *json : kSampleAddresses)
            m_saved.addSavedAddress(sampleAddress(json));
        // "a1" is the id of the first sample, so this has to follow the loop that adds it.
        m_saved.setDefaultAddress(QStringLiteral("a1"), m_address);
        addSettingRoutes(m_pages.routes());
        addMapPickerRoutes(m_pages.routes());
        // This route is added by hand, not through the feature's own route function, so that the
        // page receives the sample coroutines in place of the ones that use repositories.
        m_pages.routes().add(kProfileRoute.path(), [](const RouteState &, QWidget *page) {
            return new ProfilePage({.fetchMe = fetchSample,
                                    .fetchLoyalty = fetchLoyaltySample,
                                    .fetchBusinessName = fetchBusinessSample},
                                   page);
        });
        // Opening comes after all provide() and route calls: the location is looked up in the
        // table filled above, and the new page finds its holders in the scope.
        m_pages.open(this, location, extra, options);
        // Runs after open(), since there is no current page to change before that.
        if (prepare)
            prepare(m_pages.currentPage());
    }

private:
    ProfileCubit m_profile;
    AddressCubit m_address;
    SavedAddressesCubit m_saved;
    UnlinkCubit m_unlink;
    // The employer card gets the sample fetch as well, so it too shows fixed data.
    ProfileRoleCards m_roleCards{
        .employerCard =
            [](const QString &dealerId, QWidget *parent) {
                return new AgentEmployerCard(dealerId, fetchEmployerSample, parent);
            },
        .adminAccessCard = [](QWidget *parent) { return new AdminAccessCard(parent); }};
    PreviewNavigator m_pages;
};

}  // namespace

// Each name needs a branch in buildProfilePreview(); a name added here alone would be registered
// but build nothing.
QStringList profilePreviewTargets()
{
    return {QStringLiteral("profile_page"),         QStringLiteral("profile_page_member"),
            QStringLiteral("profile_page_admin"),   QStringLiteral("profile_page_linked"),
            QStringLiteral("saved_addresses_page"), QStringLiteral("address_editor_page"),
            QStringLiteral("avatar_picker_sheet"),  QStringLiteral("map_page"),
            QStringLiteral("map_page_search")};
}

QWidget *buildProfilePreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    // The sheet needs neither a route nor the holders, so it is built without ProfilePreview.
    if (target == QLatin1String("avatar_picker_sheet")) {
        // The sheet's body on a surface, the second sample chosen.
        auto *surface = new VornaCard(VornaCard::Direction::column, 0, host);
        surface->addWidget(new AvatarPickerSheet(true, 2, surface));
        return surface;
    }
    if (target == QLatin1String("profile_page"))
        return new ProfilePreview(kProfileRoute.path(), {}, options, host);
    // The role's card at the foot of the page.
    const std::pair<const char *, PreviewRole> roles[] = {
        {"profile_page_member", PreviewRole::member},
        {"profile_page_admin", PreviewRole::admin},
        {"profile_page_linked", PreviewRole::linkedCustomer}};
    // The empty braces stand for prepare, which has to be passed to reach the role behind it.
    for (const auto &[name, role] : roles) {
        if (target == QLatin1String(name))
            return new ProfilePreview(kProfileRoute.path(), {}, options, host, {}, role);
    }
    if (target == QLatin1String("saved_addresses_page")) {
        // The server has to be in place first, because the constructor below opens the page that
        // reads from it.
        serveSampleAddresses(host);
        return new ProfilePreview(kSavedAddressesRoute.path(), {}, options, host);
    }
    if (target == QLatin1String("map_page") || target == QLatin1String("map_page_search")) {
        // The search view shows three suggestions, one without a place id, while the first
        // one's position is looked up.
        const auto openSearch = [](QWidget *page) {
            // The cast gives null for a page of another type, and the preview is then left as it
            // opened.
            auto *picker = qobject_cast<MapPage *>(page);
            if (!picker)
                return;
            picker->searchController()->setText(QStringLiteral("Thamel"));
            picker->searchPanel()->setSuggestions(
                {{QStringLiteral("Thamel, Kathmandu, Nepal"), QStringLiteral("p1")},
                 {QStringLiteral("Thamel Marg, Kathmandu 44600, Nepal"), QStringLiteral("p2")},
                 {QStringLiteral("Thamel Chowk"), QString()}});
            // Nothing here ends the loading state, so the picture shows it whenever it is taken.
            picker->searchPanel()->setLoading(true);
            picker->searchPanel()->show();
        };
        // The position is that of sample "a1", whose coordinates list longitude first: [85.3123,
        // 27.7149] becomes lat 27.7149 and lng 85.3123. The extra travels in a std::any, so a
        // reader has to ask for ordered_json exactly. For "map_page" the function is empty and the
        // constructor skips it.
        return new ProfilePreview(
            kMapRoute.path(),
            nlohmann::ordered_json::parse(
                R"({"lat":27.7149,"lng":85.3123,"name":"Thamel Marg, Kathmandu"})"),
            options, host,
            target == QLatin1String("map_page_search") ? openSearch
                                                       : std::function<void(QWidget *)>());
    }
    // The extra repeats sample "a1", which is also the default address set above. Here the
    // position is one string with the latitude first, the reverse of the coordinates in the
    // sample.
    if (target == QLatin1String("address_editor_page"))
        return new ProfilePreview(
            kYourAddressRoute.path(),
            nlohmann::ordered_json::parse(
                R"({"id":"a1","location":"Thamel Marg, Kathmandu","locationRaw":"27.7149,85.3123",)"
                R"("addressStreet":"Chaksibari Marg","addressBuilding":"Hotel Yak",)"
                R"("addressFloor":"3","label":"home","isDefault":true})"),
            options, host);
    return nullptr;
}

void registerProfilePreviews(RenderTargetRegistry &registry)
{
    // One builder serves all the names and tells them apart by the target it is given.
    registry.add(profilePreviewTargets(), buildProfilePreview);
    registry.showInSheet({QStringLiteral("avatar_picker_sheet")});
}

}  // namespace vorna::render
