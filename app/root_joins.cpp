/*
 * Connects the features to each other and to the core at the root: what one feature needs from
 * another is registered as a small callable or factory, so neither has to look the other up
 * itself. Four groups of joins are registered in turn. The callables that need the profile or the
 * brands look the cubit up when they are called, so they answer from its present state and not
 * from that at registration. Those that captured root instead of taking a context depend on root
 * outliving them.
 */
#include "root_joins.h"

#include "account_hooks.h"
#include "delivery_track_feed.h"
#include "desk_fleet_feed.h"

#include "features/admin/presentation/widgets/admin_access_card.h"
#include "features/auth/name_gate_routes.h"
#include "features/auth/presentation/session_start_steps.h"
#include "features/business/presentation/widgets/agent_employer_card.h"
#include "features/business_details/business_details_routes.h"
#include "features/desk/api/desk_fleet.h"
#include "features/legal/api/legal_gate_checker.h"
#include "features/legal/legal_routes.h"
#include "features/location_sharing/location_sharing_routes.h"
#include "features/location_sharing/presentation/delivery_sharing_host.h"
#include "features/loyalty/presentation/widgets/delivery_qr_sheet.h"
#include "features/onboard/onboard_routes.h"
#include "features/order/order_routes.h"
#include "features/order/presentation/views/delivery_qr_opener.h"
#include "features/order/presentation/views/tracking/track_feed.h"
#include "features/ordering/api/brand_cubit.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/profile/presentation/profile_role_cards.h"
#include "features/role/presentation/open_switch_role.h"
#include "features/safety/api/safety_brands.h"

#include "core/auth/impersonation.h"
#include "core/bloc/owner.h"
#include "core/deep_link/deep_link_inbox.h"
#include "core/deep_link/open_deep_link.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/shell_hooks.h"
#include "core/notifications/opener_identity.h"
#include "core/session/forced_logout.h"

namespace vorna {

namespace {

// Wires the legal and name checks in two forms, as routes and as steps of a session start. Both
// the onboarding routes and legalGate end in LegalGateChecker::check; onboarding passes only a
// context, while legalGate also passes on the MeResponseModel it was handed.
void registerGates(FeatureRegistry &registry)
{
    registry.addRoutes([](RouteTable &routes) {
        addOnboardRoutes(routes, [](QWidget *context) { return LegalGateChecker::check(context); });
        addFullNameGateRoute(routes, identityNameStore());
        addLegalRoutes(routes, legalAccountHooks());
    });
    registry.provideAppWide<SessionStartSteps>([](QWidget *root) {
        auto steps = std::make_unique<SessionStartSteps>();
        // Goes through root and not through a page, so the step needs no page context to hand the
        // signed-in name, phone and account answer to the profile.
        steps->emitFromLogin = [root](const QString &name, const QString &phone,
                                      const MeResponseModel &me) {
            read<ProfileCubit>(root).emitFromLogin(name, phone, me);
        };
        steps->legalGate = [](QWidget *page, const MeResponseModel &me) {
            return LegalGateChecker::check(page, me);
        };
        steps->nameGate = nameGateStep;
        return steps;
    });
}

void registerOrderJoins(FeatureRegistry &registry)
{
    registry.addRoutes([](RouteTable &routes) {
        addBusinessDetailsRoutes(routes, makeMerchantDetailView);
    });
    registry.provideAppWide<TrackFeedFactory>([](QWidget *) { return makeDeliveryTrackFeeds(); });
    // The safety page's cylinders section names the brands of the ordering catalogue.
    registry.provideAppWide<SafetyBrandSource>([](QWidget *) {
        // The callables work as a set: load starts the catalogue request without waiting for it,
        // listen tells of state changes, and loaded gives the names at hand, each through the
        // context of the asking page.
        return std::make_unique<SafetyBrandSource>(SafetyBrandSource{
            .load = [](QWidget *context) { launch(read<BrandCubit>(context).loadBrands()); },
            .loaded = [](QWidget *context) -> std::optional<std::vector<CylinderBrandName>> {
                // Any state but BrandLoaded gives nullopt, which keeps a catalogue that is not
                // there yet apart from one that loaded empty; the latter gives an empty vector.
                const auto *loaded = read<BrandCubit>(context).state().as<BrandLoaded>();
                if (!loaded)
                    return std::nullopt;
                std::vector<CylinderBrandName> names;
                for (const CylinderBrandModel &brand : loaded->brands)
                    names.push_back({brand.name, brand.nameNe});
                return names;
            },
            .listen = [](QWidget *context, std::function<void()> changed) {
                // The new state is not passed on: changed() is only a signal, and the names have
                // to be fetched again through loaded, which may answer nullopt if the new state is
                // not BrandLoaded.
                return read<BrandCubit>(context).listen(
                    [changed = std::move(changed)](const BrandState &) { changed(); });
            }});
    });
    registry.provideAppWide<DeskFleetSource>([](QWidget *) { return makeDeskFleets(); });
    // The order pages show the delivery credential through the loyalty feature's sheet.
    registry.provideAppWide<DeliveryQrOpener>([](QWidget *) {
        // The opener keeps no page or order: both come with the call, so one app-wide opener
        // serves whichever order page asks.
        return std::make_unique<DeliveryQrOpener>(
            DeliveryQrOpener{.open = [](QWidget *context, const QString &orderId) {
                DeliveryQrSheet::open(context, orderId);
            }});
    });
}

// Supplies the profile's identity to the notification opener and to location sharing. Both get
// callables that ask ProfileCubit at the moment of use, so a changed profile needs no new
// registration.
void registerIdentityJoins(FeatureRegistry &registry)
{
    // The profile page shows the employer's and the administrator's cards of their features.
    registry.provideAppWide<ProfileRoleCards>([](QWidget *) {
        return std::make_unique<ProfileRoleCards>(ProfileRoleCards{
            .employerCard =
                [](const QString &dealerId, QWidget *parent) {
                    return new AgentEmployerCard(dealerId, {}, parent);
                },
            .adminAccessCard = [](QWidget *parent) { return new AdminAccessCard(parent); }});
    });
    registry.provideAppWide<OpenerIdentity>([](QWidget *root) {
        return std::make_unique<OpenerIdentity>(OpenerIdentity{
            .current =
                [root] {
                    // Status and user type are read together in one call, so the audience is
                    // worked out from a single state of the profile.
                    const auto &identity = read<ProfileCubit>(root);
                    return notification_audience::current(identity.status(),
                                                          identity.userTypeAsString());
                },
            .refreshIdentity = [root] { read<ProfileCubit>(root).getProfileInfo(); },
            .switchRole = [](QWidget *context) { launch(openSwitchRole(context)); },
        });
    });
    // Made at start, idle on this build: sharing is for a member of a dealer.
    registry.provideAppWide<LocationSharingCubit>([](QWidget *root) {
        return makeLocationSharingCubit(
            [root]() -> std::optional<LocationSharingCubit::Agent> {
                const auto &identity = read<ProfileCubit>(root);
                const QString dealerId = identity.isLinkedTo();
                const QString userId = identity.userId();
                // Both ids are required: a dealer id with an empty user id gives nullopt, just as
                // a user linked to no dealer does, so an Agent made here has neither id empty.
                if (dealerId.isEmpty() || userId.isEmpty())
                    return std::nullopt;
                return LocationSharingCubit::Agent{dealerId, userId};
            },
            root);
    });
    // Nothing is provided yet while the joins are being registered, so looking up the cubit and
    // starting it wait for this hook.
    registry.onRootBuilt([](QWidget *root) { read<LocationSharingCubit>(root).start(); });
}

// The shells' session and incoming links, which the core serves.
void registerShellJoins(FeatureRegistry &registry)
{
    registry.provideAppWide<ShellSession>([](QWidget *) { return makeShellSession(); });
    registry.provideAppWide<ShellDeepLinks>([](QWidget *) { return makeShellDeepLinks(); });
}

}  // namespace

// MyApp calls this before provideTo and addRoutesTo, so that these entries are in the registry
// when it applies them; a join added later would miss those calls.
void registerRootJoins(FeatureRegistry &registry)
{
    registerGates(registry);
    registerOrderJoins(registry);
    registerIdentityJoins(registry);
    registerShellJoins(registry);
}

// Neither callable keeps state: forceLogout hands the logout task to launch without waiting for
// its end, and impersonating asks again on each call, so the answer follows a session that starts
// or ends later.
std::unique_ptr<ShellSession> makeShellSession()
{
    return std::make_unique<ShellSession>(ShellSession{
        .forceLogout = [] { launch(ForcedLogout::run()); },
        .impersonating = [] { return Impersonation::active(); },
    });
}

// Links that reach an attached owner are opened by openDeepLinkOnRoot. The owner is the key here:
// detach has to be given the same pointer as attach.
std::unique_ptr<ShellDeepLinks> makeShellDeepLinks()
{
    return std::make_unique<ShellDeepLinks>(ShellDeepLinks{
        .attach = [](const QObject *owner) { DeepLinkInbox::attach(owner, openDeepLinkOnRoot); },
        .detach = [](const QObject *owner) { DeepLinkInbox::detach(owner); },
    });
}

// Call this only after the registry has provided its holders to root: the LocationSharingCubit is
// read at once, while ProfileCubit is looked up when the host asks to listen.
QWidget *wrapInDeliverySharing(QWidget *root, QWidget *child)
{
    return new DeliverySharingHost(
        child, read<LocationSharingCubit>(root), [root](std::function<void()> listener) {
            // The profile state is dropped, so the listener learns only that the profile changed
            // and has to ask for the identity itself.
            return read<ProfileCubit>(root).listen(
                [listener = std::move(listener)](const ProfileState &) { listener(); });
        });
}

}  // namespace vorna
