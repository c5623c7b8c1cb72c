#include "my_app.h"

#include "account_hooks.h"
#include "delivery_track_feed.h"
#include "desk_fleet_feed.h"
#include "flavors.h"
#include "root_shell_services.h"

#include "features/accessibility/accessibility_routes.h"
#include "features/accessibility/presentation/accessibility_cubit.h"
#include "features/accessibility/presentation/accessibility_media_query.h"
#include "features/ad/presentation/widgets/ad_banner_carousel.h"
#include "features/admin/presentation/widgets/admin_access_card.h"
#include "features/agent/agent_routes.h"
#include "features/app_version/app_version_routes.h"
#include "features/appearance/appearance_routes.h"
#include "features/appearance/presentation/appearance_cubit.h"
#include "features/appearance/presentation/theme_follower.h"
#include "features/auth/auth_routes.h"
#include "features/auth/name_gate_routes.h"
#include "features/auth/presentation/login_cubit.h"
#include "features/auth/presentation/otp_cubit.h"
#include "features/auth/presentation/session_start_steps.h"
#include "features/business/presentation/widgets/agent_employer_card.h"
#include "features/business_details/business_details_routes.h"
#include "features/day_end/day_end_routes.h"
#include "features/language/language_routes.h"
#include "features/language/presentation/language_cubit.h"
#include "features/language/presentation/language_follower.h"
#include "features/legal/legal_gate_checker.h"
#include "features/legal/legal_routes.h"
#include "features/linked/presentation/unlink_cubit.h"
#include "features/location_sharing/location_sharing_routes.h"
#include "features/location_sharing/presentation/delivery_sharing_host.h"
#include "features/loyalty/presentation/widgets/delivery_qr_sheet.h"
#include "features/map_picker/map_picker_routes.h"
#include "features/notification/notification_routes.h"
#include "features/notification/presentation/notification_cubit.h"
#include "features/onboard/onboard_routes.h"
#include "features/order/counter_sale_routes.h"
#include "features/order/desk_routes.h"
#include "features/order/home_routes.h"
#include "features/order/order_routes.h"
#include "features/order/partner_routes.h"
#include "features/order/presentation/cubit/brand_cubit.h"
#include "features/order/presentation/cubit/dealer_members_cubit.h"
#include "features/order/presentation/cubit/easy_order_cubit.h"
#include "features/order/presentation/cubit/insurance_document_cubit.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/cubit/order_create_cubit.h"
#include "features/order/presentation/cubit/order_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "features/order/presentation/cubit/request_location_cubit.h"
#include "features/order/presentation/views/delivery_qr_opener.h"
#include "features/order/presentation/views/desk/desk_fleet.h"
#include "features/order/presentation/views/tracking/track_feed.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/profile/presentation/profile_role_cards.h"
#include "features/profile/presentation/profile_session_switch.h"
#include "features/profile/profile_routes.h"
#include "features/role/presentation/open_switch_role.h"
#include "features/role/role_routes.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/presentation/setting_address_book.h"
#include "features/setting/presentation/setting_cubit.h"
#include "features/setting/setting_routes.h"
#include "features/splash/splash_routes.h"
#include "features/subscription/presentation/subscription_cubit.h"
#include "features/tracking/tracking_routes.h"
#include "features/tutorial/tutorial_routes.h"

#include "core/analytics/analytics_route_observer.h"
#include "core/auth/impersonation.h"
#include "core/auth/impersonation_banner.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"
#include "core/deep_link/deep_link_inbox.h"
#include "core/feedback/feedback_overlay.h"
#include "core/navigation/counter_shell.h"
#include "core/navigation/entry_redirects.h"
#include "core/navigation/nav_bottom_routes.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network_inspector/http_inspector.h"
#include "core/network_inspector/network_inspector.h"
#include "core/network_inspector/network_inspector_launcher.h"
#include "core/notifications/noticount_cubit.h"
#include "core/session/forced_logout.h"
#include "core/session/session_expired_listener.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_animator.h"
#include "core/user_type/active_role.h"
#include "core/utils/date_utils.h"
#include "core/widget/app_lock/app_lock_gate.h"
#include "core/widget/app_lock/pin_entry_screen.h"
#include "core/widget/kit/system_nav_bar_inset.h"
#include "core/widget/map/tile_fetcher.h"
#include "core/widget/sheets/vorna_sheet.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

const QString kSignInPath = QStringLiteral("/LoginPage");

// A holder of the root's own scope, made on first lookup and kept for the process: only a
// type that every user of the computer may share.
template <KeptAcrossUsers T>
void provideAppWide(ProviderScope &scope, std::function<std::unique_ptr<T>()> make)
{
    scope.provideLazy<T>(std::move(make));
}

void followDateLocale(const LanguageState &state)
{
    setDateFormattingLocale(state.languageCode == QLatin1String("ne") ? QStringLiteral("ne")
                                                                      : QStringLiteral("en"));
}

}  // namespace

MyApp::MyApp(QWidget *parent)
    : QWidget(parent)
    , m_session(std::make_unique<SessionScope>())
{
    provideHolders();
    provideSessionHolders();
    provideOpenerIdentity();
    ProviderScope &scope = ProviderScope::of(this);
    scope.provide(&m_palette);
    m_shellServices = std::make_unique<RootShellServices>(this);
    scope.provide<ShellServices>(m_shellServices.get());
    // The root reads these three itself: the theme, the media settings and the language
    // of every page follow them.
    auto &appearance = read<AppearanceCubit>(this);
    auto &accessibility = read<AccessibilityCubit>(this);
    auto &language = read<LanguageCubit>(this);
    // The identity is restored from its stored state before the first page reads it; other
    // features reach it as the active role.
    m_sessionSwitch = std::make_unique<ProfileSessionSwitch>(read<ProfileCubit>(this));
    scope.provide<ImpersonationIdentity>(m_sessionSwitch.get());
    scope.provide<ActiveRole>(&read<ProfileCubit>(this));
    // The order pages show the delivery credential through the loyalty feature's sheet.
    static DeliveryQrOpener deliveryQr{.open = [](QWidget *context, const QString &orderId) {
        DeliveryQrSheet::open(context, orderId);
    }};
    scope.provide(&deliveryQr);
    // The profile page shows the employer's and the administrator's cards of their features.
    static ProfileRoleCards roleCards{
        .employerCard = [](const QString &dealerId,
                           QWidget *parent) { return new AgentEmployerCard(dealerId, {}, parent); },
        .adminAccessCard = [](QWidget *parent) { return new AdminAccessCard(parent); }};
    scope.provide(&roleCards);
    // Screens of several features show the advertisement feature's carousel.
    static AdCarouselSlot adCarousel{
        .build = [](const AdCarouselArgs &args, QWidget *parent) -> QWidget * {
            return new AdBannerCarousel(args, parent);
        }};
    scope.provide(&adCarousel);
    provideStaffIdentity();
    startLocationSharing();

    m_animator =
        std::make_unique<ThemeAnimator>(AppTheme::themeForLight(appearance.state().paletteKey));
    m_media = std::make_unique<AccessibilityMediaQuery>(this, accessibility);
    m_themeFollower = std::make_unique<ThemeFollower>(
        appearance, [this] { return m_media->settings(); }, *m_animator, m_palette);
    connect(m_media.get(), &AccessibilityMediaQuery::changed, m_themeFollower.get(),
            &ThemeFollower::follow);
    provideTheme(this, *m_animator);
    m_languageFollower = std::make_unique<LanguageFollower>(language);
    m_languageFollower->applyTo(this);
    followDateLocale(language.state());

    addRoutes(RouteTable::instance());
    m_navigator = new VornaNavigator(RouteTable::instance());
    new AnalyticsRouteObserver(m_navigator);
    appNavigator().attach(m_navigator);
    // Outermost first: the inset, the sign-in-as strip, the session-expired listener, the
    // delivery-sharing host, the app lock, the counter frame and inside them the navigator.
    auto *frame = new CounterShell(m_navigator);
    auto *sharingHost = new DeliverySharingHost(
        new AppLockGate(frame), *m_locationSharing, [this](std::function<void()> listener) {
            return read<ProfileCubit>(this).listen(
                [listener = std::move(listener)](const ProfileState &) { listener(); });
        });
    auto *inset =
        new SystemNavBarInset(new ImpersonationBanner(new SessionExpiredListener(sharingHost)));
    m_feedback = new FeedbackOverlay({.child = inset, .locale = language.state().locale()}, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (NetworkInspector::enabledAtLaunch())
        column->addWidget(new NetworkInspectorLauncher(m_feedback, this));
    else
        column->addWidget(m_feedback);
    m_dateLocale = language.listen([this](const LanguageState &state) {
        followDateLocale(state);
        m_feedback->setLocale(state.locale());
    });
    fillLogoutSteps();
    followSessionEnds();
    m_navigator->go(QStringLiteral("/"));
    // The location the app was started with waits in the link inbox for the shell.
    if (const std::optional<QString> parked = EntryRedirects::takeParkedStartLocation()) {
        if (const std::optional<DeepLink> link = DeepLink::parse(*parked))
            DeepLinkInbox::receive(*link);
    }
}

MyApp::~MyApp()
{
    // The pages listen to the holders that the scope owns: they go first.
    delete m_feedback;
    ForcedLogout::interfaceSteps() = {};
}

QString MyApp::title()
{
    if (!F::currentFlavor)
        return QStringLiteral("Vorna All");
    return *F::currentFlavor == Flavor::vornaDev ? QStringLiteral("Vorna Dev")
                                                 : QStringLiteral("Vorna");
}

void MyApp::provideHolders()
{
    ProviderScope &scope = ProviderScope::of(this);
    provideAppWide<LanguageCubit>(scope, makeLanguageCubit);
    provideAppWide<AppearanceCubit>(scope, [] { return std::make_unique<AppearanceCubit>(); });
    provideAppWide<AccessibilityCubit>(scope,
                                       [] { return std::make_unique<AccessibilityCubit>(); });
    provideAppWide<ProfileCubit>(scope, [] { return std::make_unique<ProfileCubit>(); });
    provideAppWide<SessionStartSteps>(scope, [this] {
        auto steps = std::make_unique<SessionStartSteps>();
        steps->emitFromLogin = [this](const QString &name, const QString &phone,
                                      const MeResponseModel &me) {
            read<ProfileCubit>(this).emitFromLogin(name, phone, me);
        };
        steps->legalGate = [](QWidget *page, const MeResponseModel &me) {
            return LegalGateChecker::check(page, me);
        };
        steps->nameGate = nameGateStep;
        return steps;
    });
    provideAppWide<TrackFeedFactory>(scope, makeDeliveryTrackFeeds);
    provideAppWide<DeskFleetSource>(scope, [] { return makeDeskFleets(); });
}

void MyApp::provideSessionHolders()
{
    SessionScope &session = *m_session;
    ProviderScope &scope = ProviderScope::of(this);
    scope.provide(&session);
    scope.provideSession(&session);
    session.keepStoredKey(LanguageCubit::storageKey());
    session.keepStoredKey(AppearanceCubit::storageKey());
    session.keepStoredKey(AccessibilityCubit::storageKey());
    session.provideLazy<AddressCubit>([] { return std::make_unique<AddressCubit>(); });
    session.provideLazy<SavedAddressesCubit>(
        [] { return std::make_unique<SavedAddressesCubit>(); });
    session.provideLazy<NotificationCubit>(makeNotificationCubit);
    session.provideLazy<NoticountCubit>(makeNoticountCubit);
    session.provideLazy<SettingCubit>([] { return std::make_unique<SettingCubit>(); });
    session.provideLazy<BusinessUnlink>([] { return std::make_unique<UnlinkCubit>(); });
    session.provideLazy<AlertSubscriptions>([] { return std::make_unique<SubscriptionCubit>(); });
    session.provideLazy<OtpCubit>([] { return std::make_unique<OtpCubit>(); });
    session.provideLazy<LoginCubit>([] { return std::make_unique<LoginCubit>(); });
    session.provideLazy<OrderListCubit>([] { return std::make_unique<OrderListCubit>(); });
    session.provideLazy<OrderActionCubit>([] { return std::make_unique<OrderActionCubit>(); });
    session.provideLazy<OrderCubit>([] { return std::make_unique<OrderCubit>(); });
    session.provideLazy<BrandCubit>([] { return std::make_unique<BrandCubit>(); });
    session.provideLazy<RequestLocationCubit>(
        [] { return std::make_unique<RequestLocationCubit>(); });
    session.provideLazy<OrderCreateCubit>([] { return std::make_unique<OrderCreateCubit>(); });
    session.provideLazy<EasyOrderCubit>([] { return std::make_unique<EasyOrderCubit>(); });
    session.provideLazy<AddressBook>([this] {
        return std::make_unique<SettingAddressBook>(read<AddressCubit>(this),
                                                    read<SavedAddressesCubit>(this));
    });
    session.provideLazy<DealerMembersCubit>([] { return std::make_unique<DealerMembersCubit>(); });
    session.provideLazy<InsuranceDocumentCubit>(
        [] { return std::make_unique<InsuranceDocumentCubit>(); });
}

void MyApp::followSessionEnds()
{
    SessionScope &session = *m_session;
    // The identity is the process's one holder of who is signed in: it forgets the user.
    session.onEnd([this] { read<ProfileCubit>(this).reset(); });
    // What the user's requests and maps left in memory.
    session.onEnd([] {
        if (NetworkInspector::enabledAtLaunch())
            NetworkInspector::inspector().clear();
    });
    session.onEnd([] { TileFetcher::clearMemoryCache(); });
    // The pages on the stack and the sheets over them may still use the ended session's
    // holders until the navigator has deleted them.
    session.setOutgoing([this] {
        std::vector<QPointer<QObject>> outgoing;
        for (QWidget *page : m_navigator->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            outgoing.emplace_back(page);
        for (VornaSheet *sheet : window()->findChildren<VornaSheet *>(Qt::FindDirectChildrenOnly))
            outgoing.emplace_back(sheet);
        return outgoing;
    });
}

void MyApp::startLocationSharing()
{
    m_locationSharing = makeLocationSharingCubit(
        [this]() -> std::optional<LocationSharingCubit::Agent> {
            const auto &identity = read<ProfileCubit>(this);
            const QString dealerId = identity.isLinkedTo();
            const QString userId = identity.userId();
            if (dealerId.isEmpty() || userId.isEmpty())
                return std::nullopt;
            return LocationSharingCubit::Agent{dealerId, userId};
        },
        this);
    ProviderScope::of(this).provide(m_locationSharing.get());
    m_locationSharing->start();
}

void MyApp::provideStaffIdentity()
{
    m_staffIdentity = {
        .dealerId = [this] { return read<ProfileCubit>(this).isLinkedTo(); },
        .userId = [this] { return read<ProfileCubit>(this).userId(); },
        .name = [this] { return read<ProfileCubit>(this).name(); },
        .can =
            [this](const QString &capability) { return read<ProfileCubit>(this).can(capability); },
    };
    ProviderScope::of(this).provide(&m_staffIdentity);
}

void MyApp::provideOpenerIdentity()
{
    m_openerIdentity = {
        .current =
            [this] {
                const auto &identity = read<ProfileCubit>(this);
                return notification_audience::current(identity.status(),
                                                      identity.userTypeAsString());
            },
        .refreshIdentity = [this] { read<ProfileCubit>(this).getProfileInfo(); },
        .switchRole = [](QWidget *context) { launch(openSwitchRole(context)); },
    };
    ProviderScope::of(this).provide(&m_openerIdentity);
}

void MyApp::addRoutes(RouteTable &routes)
{
    routes.setTopRedirect(EntryRedirects::topRedirect);
    addSplashRoutes(routes);
    addAppVersionRoutes(routes);
    addLanguageRoutes(routes);
    addRoleRoutes(routes);
    addOnboardRoutes(routes, [](QWidget *context) { return LegalGateChecker::check(context); });
    addTutorialRoutes(routes);
    addAppearanceRoutes(routes);
    addAccessibilityRoutes(routes);
    addAuthRoutes(routes);
    addNotificationRoutes(routes);
    addFullNameGateRoute(routes, identityNameStore());
    addLegalRoutes(routes, legalAccountHooks());
    addNavBottomRoutes(routes);
    addProfileRoutes(routes);
    addSettingRoutes(routes);
    addOrderRoutes(routes);
    addBusinessDetailsRoutes(routes, makeMerchantDetailView);
    addHomeRoutes(routes);
    addMapPickerRoutes(routes);
    addTrackingRoutes(routes);
    addPartnerRoutes(routes,
                     [](const QWidget *context) { return read<AddressCubit>(context).state(); });
    addAgentRoutes(routes);
    addDayEndRoutes(routes);
    addDeskRoutes(routes);
    addCounterSaleRoutes(routes);
}

void MyApp::fillLogoutSteps()
{
    ForcedLogout::InterfaceSteps &steps = ForcedLogout::interfaceSteps();
    // A forced logout while signed in as another user ends that session too: no banner for
    // a session that is gone.
    steps.forgetImpersonation = [] { impersonationNotifier().setValue(std::nullopt); };
    // Until the sign-in page is built, the entry flow leads there from the splash page.
    steps.openSignIn = [](QWidget *navigator) {
        auto *root = qobject_cast<VornaNavigator *>(navigator);
        if (!root)
            return;
        root->go(RouteTable::instance().contains(kSignInPath) ? kSignInPath : QStringLiteral("/"));
    };
}

}  // namespace vorna
