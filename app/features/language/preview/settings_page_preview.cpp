/*
 * Builds whole app pages as widgets for rendered pictures, chosen by a target name. The registry
 * is given the list of names together with the builder function, which turns a name into a route
 * and the extra value that the route is opened with. SettingsPagePreview then owns the state
 * holders, provides them in its scope, fills the route table and opens the route on its own
 * navigator. Fixtures such as interceptors and environment values are put in place before that
 * widget is built, while taps that open a sheet come after it, on the finished page.
 */
#include "settings_page_preview.h"

#include "features/accessibility/accessibility_routes.h"
#include "features/accessibility/presentation/accessibility_cubit.h"
#include "features/app_version/app_version_routes.h"
#include "features/app_version/presentation/update_dialog.h"
#include "features/appearance/appearance_routes.h"
#include "features/appearance/presentation/appearance_cubit.h"
#include "features/auth/api/me_response_model.h"
#include "features/auth/auth_routes.h"
#include "features/auth/name_gate_routes.h"
#include "features/auth/presentation/login_cubit.h"
#include "features/auth/presentation/login_page_args.h"
#include "features/auth/presentation/auth_methods_page.h"
#include "features/auth/presentation/otp_cubit.h"
#include "features/auth/presentation/widgets/dev_quick_login_row.h"
#include "features/language/language_routes.h"
#include "features/language/presentation/language_cubit.h"
#include "features/legal/data/models/legal_document_model.h"
#include "features/legal/legal_routes.h"
#include "features/notification/notification_routes.h"
#include "features/notification/presentation/notification_cubit.h"
#include "features/onboard/onboard_routes.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/role/domain/role_switch_args.h"
#include "features/role/presentation/role_page.h"
#include "features/role/presentation/widgets/role_option.h"
#include "features/role/role_routes.h"
#include "features/tutorial/tutorial_routes.h"
#include "l10n/l10n.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/config/dot_env.h"
#include "core/frame/active_palette.h"
#include "core/frame/vorna_app_bar.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "core/notifications/header_bell.h"
#include "core/notifications/noticount_cubit.h"
#include "core/notifications/notification_bell_button.h"
#include "core/notifications/opener_identity.h"
#include "core/theme/app_theme_data.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/clock.h"
#include "core/utils/connectivity_check.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "core/utils/json_file_store.h"
#include "features/accessibility/api/accessibility_routes.h"
#include "features/app_version/api/app_version_routes.h"
#include "features/appearance/api/appearance_routes.h"
#include "features/language/preview/preview_routes.h"
#include "features/legal/api/legal_routes.h"
#include "features/tutorial/api/tutorial_routes.h"
#include "flavors.h"
#include "legal_fixture_answers.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace vorna::render {

namespace {

// Answers as the test says; the inbox holders never read the network in a preview.
class PreviewConnectivity final : public ConnectivityCheck
{
public:
    explicit PreviewConnectivity(bool online)
        : m_online(online)
    {}
    QCoro::Task<bool> isReachable() override { co_return m_online; }

private:
    bool m_online;
};

// Entries of every look: unseen and seen, for the active role (a dealer) and for others,
// without a role, of an unknown type, and one long enough to be cut.
nlohmann::ordered_json previewInbox()
{
    using nlohmann::ordered_json;
    // Ages are counted back from the app's clock instead of being fixed dates, so the first entry
    // is 3 minutes old whenever the picture is made.
    const QDateTime now = Clock::current().now().toUTC();
    // Minutes become negative seconds: at(50) adds -3000 seconds to now, and at(60 * 26) gives a
    // time 26 hours ago.
    const auto at = [&now](qint64 minutesAgo) {
        return now.addSecs(-60 * minutesAgo).toString(Qt::ISODateWithMs).toStdString();
    };
    // Newest first, from 3 minutes to 40 days old. Entries 1 to 3 are unseen and 4 to 6 seen; the
    // third is the long one, and the last has the unknown type. Entries without an "audience" key
    // are those without a role.
    ordered_json items = ordered_json::array({
        {{"_id", "1"},
         {"notification", "New order #A-1042: 2 × 14.2 kg refill for Baneshwor"},
         {"notificationType", "OrderPlaced"},
         {"seen", false},
         {"createdAt", at(3)}},
        {{"_id", "2"},
         {"notification", "Stock of 14.2 kg cylinders is low: 4 left"},
         {"notificationType", "LowStockAlert"},
         {"seen", false},
         {"createdAt", at(50)}},
        {{"_id", "3"},
         {"notification", "Your order was accepted and the dealer is preparing it. The delivery "
                          "agent will call you before arriving. Keep the empty cylinder ready, "
                          "with its valve closed and the regulator removed, so that the exchange "
                          "takes less than a minute at your door. Thank you for ordering with "
                          "Vorna, and stay safe with gas at home."},
         {"notificationType", "OrderAccepted"},
         {"audience", "customer"},
         {"seen", false},
         {"createdAt", at(180)}},
        {{"_id", "4"},
         {"notification", "Support replied to your question"},
         {"notificationType", "SupportReply"},
         {"audience", "merchant"},
         {"seen", true},
         {"createdAt", at(60 * 26)}},
        {{"_id", "5"},
         {"notification", "Test notification from the platform"},
         {"notificationType", "DebugTestPush"},
         {"seen", true},
         {"createdAt", at(60 * 24 * 8)}},
        {{"_id", "6"},
         {"notification", "A notification of a kind this version does not know"},
         {"notificationType", "SomethingNew"},
         {"seen", true},
         {"createdAt", at(60 * 24 * 40)}},
    });
    // The entries are stored as page 1 with nothing after it.
    return {{"NotificationModel", items}, {"hasMore", false}, {"currentPage", 1}};
}

// What the root widget adds for the inbox, over a store of its own holding a stored inbox
// and count.
class InboxFixture final
{
public:
    // Members are built in the order of their declaration, not of this list: folder, store,
    // connectivity answers, inbox, counts. seeded() runs while the arguments of m_inbox are
    // prepared, so the store holds both the inbox and the count before either cubit exists.
    // Declaring m_counts ahead of m_inbox would build it over a store that is still empty.
    InboxFixture()
        : m_store(m_folder.filePath(QStringLiteral("state.json")))
        , m_inbox(NotificationRepository(), &m_offline, seeded(m_store))
        , m_counts(NoticountRepository(), &m_offline, &m_store)
    {
        // The two cubits were handed m_offline directly; code that asks the installed check gets
        // m_online instead.
        ConnectivityCheck::install(&m_online);
        // The role is fixed to merchant, which makes entry 4 of the inbox one for the active role
        // and entry 3 one for another. The callbacks for refreshing and switching stay empty.
        m_role = {.current = [] { return NotificationAudience::merchant; },
                  .refreshIdentity = {},
                  .switchRole = {}};
    }
    // The installed check is a member of this object. It is taken out here because the
    // destructor's body runs before the members are destroyed, so no pointer to a dead object
    // stays installed.
    ~InboxFixture() { ConnectivityCheck::install(nullptr); }

    // The scope is given the addresses of members, so this fixture has to live as long as the
    // pages that read them.
    void provideIn(ProviderScope &scope)
    {
        scope.provide(&m_inbox);
        scope.provide(&m_counts);
        scope.provide(&m_role);
    }

private:
    // Writes under the cubits' own storage keys, so a renamed key is followed here too. Returning
    // the store's address lets the call stand as a constructor argument.
    static JsonFileStore *seeded(JsonFileStore &store)
    {
        store.write(NotificationCubit::storageKey(), previewInbox());
        // Set apart from the inbox above, where just three entries are unseen: the count is stored
        // by itself and not worked out from the entries.
        store.write(NoticountCubit::storageKey(), {{"unreadCount", 27}});
        return &store;
    }

    // Declared before the store and therefore destroyed after it. QTemporaryDir removes its folder
    // when destroyed, so the store is gone by the time its file is deleted.
    QTemporaryDir m_folder;
    JsonFileStore m_store;
    // Both answers stand ahead of the cubits, which are handed the address of m_offline while they
    // are built.
    PreviewConnectivity m_offline{false};
    PreviewConnectivity m_online{true};
    NotificationCubit m_inbox;
    NoticountCubit m_counts;
    OpenerIdentity m_role;
};

// The two bells with the stored count: in a page header and in a coloured header.
class BellsPreview final : public QWidget
{
public:
    // The bar and the strip are made without a parent; adding them to this widget's column layout
    // gives them one, and with it an owner. The bells and the title are built with the parent
    // passed in, which is already part of the widget tree, and the row layout then moves the
    // header bell under the strip.
    explicit BellsPreview(QWidget *parent)
        : QWidget(parent)
    {
        auto *bar = new VornaAppBar(l10n::notification(parent));
        bar->addAction(new NotificationBellButton(parent));
        auto *header = new HeaderStrip;
        auto *row = new QHBoxLayout(header);
        row->addStretch(1);
        // The empty callback makes a tap on this bell do nothing.
        row->addWidget(new HeaderBell(
            {.onTap = [] {}, .background = withOpacity(VornaColors::white, 0.12)}, parent));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(bar);
        column->addWidget(header);
        column->addStretch(1);
    }

private:
    // A header in the palette's primary colour, as the dealer's home draws it.
    class HeaderStrip final : public QWidget
    {
    protected:
        void paintEvent(QPaintEvent *) override
        {
            // The colour is looked up at each paint, so a changed palette shows with the next
            // repaint without any stored copy to renew.
            QPainter(this).fillRect(rect(), VornaTheme::of(this).primary);
        }
    };
};

// The page on its navigator with the process-wide holders it reads, which follow the look
// in force. The page scrolls within the picture's size, as in the app's window.
class SettingsPagePreview final : public QWidget
{
public:
    // The order of the steps matters: the holders take their values first, then they are provided,
    // then the routes are added, and the page is opened last.
    SettingsPagePreview(const QString &location, std::any extra, const RenderOptions &options,
                        QWidget *parent)
        : QWidget(parent)
        , m_language(LanguageRepository(), nullptr, nullptr, nullptr)
        , m_appearance(nullptr)
        , m_accessibility(nullptr)
        , m_profile(ProfileRepository(), nullptr, nullptr, nullptr)
    {
        // Set once from the options. followLook() does not touch the language, so a later change
        // of the look leaves it as it is.
        m_language.changeLanguage(QLocale(options.language));
        // The holders show the look in force, also after a live change of it.
        followLook();
        onAppearanceChange(this, [this] { followLook(); });

        // Pages look their holders up in the scope above them while they are being built;
        // LanguagePage, for one, keeps a reference to its cubit. Each holder therefore has to be
        // provided before the page is opened at the end.
        ProviderScope &scope = ProviderScope::of(this);
        scope.provide(&m_language);
        scope.provide(&m_appearance);
        scope.provide(&m_accessibility);
        m_inbox.provideIn(scope);
        RouteTable &routes = m_pages.routes();
        addNotificationRoutes(routes);
        // The type is spelled out so that the profile cubit is provided as the ActiveRole
        // interface rather than under its own class.
        scope.provide<ActiveRole>(&m_profile);
        scope.provide(&m_otp);
        scope.provide(&m_login);
        addLanguageRoutes(routes);
        addAppearanceRoutes(routes);
        addAccessibilityRoutes(routes);
        addAppVersionRoutes(routes);
        addAuthRoutes(routes);
        // This route belongs to the previews alone, so it is added by hand here; the builder needs
        // nothing from the route's state.
        routes.add(kRenderBellsRoute.path(),
                   [](const RouteState &, QWidget *parent) { return new BellsPreview(parent); });
        addRoleRoutes(routes);
        addOnboardRoutes(routes);
        addTutorialRoutes(routes);
        // The gates' pages; their account actions do nothing in a picture.
        addFullNameGateRoute(routes, {});
        addLegalRoutes(routes, {});
        // Opened when holders and routes are complete. The extra is passed on untouched as
        // std::any, so its type has to be the one that the route's page reads, such as
        // LoginPageArgs for the login route.
        m_pages.open(this, location, std::move(extra), options);
    }

    // Lets a builder reach the page after construction, for example to tap something on it.
    // Callers cast the result and check it, as the type depends on the route opened.
    QWidget *currentPage() const { return m_pages.currentPage(); }

private:
    // Copies the look from the surrounding scope into the cubits, so that the choices marked on
    // the settings pages match the colours and text size they are drawn with. It runs once before
    // the page opens and again at each change of appearance.
    void followLook()
    {
        // Without a palette in scope the cubit keeps the one it has.
        if (const ActivePalette *palette = ProviderScope::find<ActivePalette>(this))
            m_appearance.setPalette(palette->key.value());
        const AppThemeData &theme = AppThemeData::of(this);
        m_appearance.setThemeMode(theme.isDark() ? ThemeMode::dark : ThemeMode::light);
        const MediaSettings media = MediaSettings::of(this);
        // A scale of exactly 1 is passed as no choice at all, while 1.3, for example, is passed as
        // 1.3.
        m_accessibility.setTextScale(media.textScale == 1 ? std::nullopt
                                                          : std::optional(media.textScale));
        // High contrast has a light and a dark mode, and either one switches the setting on.
        // Without render options in scope the setting is left alone.
        if (const RenderOptions *look = ProviderScope::find<RenderOptions>(this))
            m_accessibility.setHighContrast(look->mode == RenderMode::highContrastLight ||
                                            look->mode == RenderMode::highContrastDark);
    }

    InboxFixture m_inbox;
    LanguageCubit m_language;
    AppearanceCubit m_appearance;
    AccessibilityCubit m_accessibility;
    ProfileCubit m_profile;
    OtpCubit m_otp;
    LoginCubit m_login;
    PreviewNavigator m_pages;
};

// A customer's account, and an administrator who also delivers for a dealer.
RoleSwitchArgs previewSwitchArgs(bool admin)
{
    // The administrator has a platform role and also a delivery membership with dealer d1; the
    // customer's answer has no roles or memberships at all.
    const char *me = admin ? R"({"user": {"id": "u1", "platformRoles": ["platform_admin"]},
                                  "memberships": [{"dealerId": "d1", "role": "delivery"}]})"
                           : R"({"user": {"id": "u1"}})";
    // The account goes through the same model parsing as a map from JSON, so these texts must stay
    // valid JSON: parse() throws otherwise.
    return RoleSwitchArgs::from(admin ? VornaRole::admin : VornaRole::customer,
                                MeResponseModel::fromMap(nlohmann::ordered_json::parse(me)));
}

// The development flavour's sign-in page, with two quick-login accounts; with the
// environment sheet opened over it when sheet, a LAN address typed last time. Both hosts of
// the environment file are the discard port of the loopback address, the same in every
// build of the picture.
QWidget *devSignInPreview(bool sheet, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment::of(host);
    // The quick-login value is a list of name=number pairs split by semicolons, here Admin and
    // Dealer. These values and the flavour below are process-wide and are set before the page is
    // built, so that the page is built with them in force.
    DotEnv::loadFromText("VORNA_PROD_URL=http://127.0.0.1:9/app/\n"
                         "VORNA_DEV_URL=http://127.0.0.1:9/dev/app/\nAPI_VERSION=v1\n"
                         "VORNA_DEV_QUICK_LOGIN=Admin=9800000001;Dealer=9800000002\n");
    F::currentFlavor = Flavor::vornaDev;
    // Stored ahead of the page and only for the sheet's picture; the plain sign-in page does
    // without it.
    if (sheet)
        GetSetStorage().setEnvConfigCustomUrl(QStringLiteral("192.168.1.50:9000"));
    auto *preview = new SettingsPagePreview(kAuthMethodsRoute.path(), {}, options, host);
    // The sheet is opened by running the chip's own callback, as a press would. All the conditions
    // must hold: the sheet is wanted, the open page is an AuthMethodsPage and it has a quick-login
    // row. Otherwise the page is returned without the sheet.
    if (auto *page = qobject_cast<AuthMethodsPage *>(preview->currentPage());
        sheet && page && page->quickLoginRow())
        page->quickLoginRow()->envConfigChip()->args().onPressed();
    return preview;
}

}  // namespace

// Each name needs a matching branch in buildSettingsPagePreview(), which returns null for a name
// it does not know. A new target has to be added in both places.
QStringList settingsPageTargets()
{
    return {QStringLiteral("language_page"),
            QStringLiteral("language_entry_page"),
            QStringLiteral("appearance_page"),
            QStringLiteral("accessibility_page"),
            QStringLiteral("session_expired_page"),
            QStringLiteral("maintenance_page"),
            QStringLiteral("update_dialog"),
            QStringLiteral("forced_update_dialog"),
            QStringLiteral("notification_page"),
            QStringLiteral("notification_bells"),
            QStringLiteral("role_page"),
            QStringLiteral("role_switch_page"),
            QStringLiteral("role_admin_page"),
            QStringLiteral("role_locked_sheet"),
            QStringLiteral("onboarding_page"),
            QStringLiteral("tutorial_page"),
            QStringLiteral("legal_acceptance_page"),
            QStringLiteral("legal_page"),
            QStringLiteral("legal_document_page"),
            QStringLiteral("full_name_gate_page"),
            QStringLiteral("login_page"),
            QStringLiteral("login_email_page"),
            QStringLiteral("login_signup_page"),
            QStringLiteral("otp_page"),
            QStringLiteral("auth_methods_page"),
            QStringLiteral("auth_methods_dev_page"),
            QStringLiteral("env_config_sheet")};
}

// Compares the name with one branch after another and returns the first match. The widget is
// created with host as its parent, so host owns it.
QWidget *buildSettingsPagePreview(const QString &target, const RenderOptions &options,
                                  QWidget *host)
{
    // The language route is opened with true as its extra for the settings look, which has a back
    // button; the entry target below opens the same route with no extra.
    if (target == QLatin1String("language_page"))
        return new SettingsPagePreview(kLanguageRoute.path(), true, options, host);
    if (target == QLatin1String("language_entry_page"))
        return new SettingsPagePreview(kLanguageRoute.path(), {}, options, host);
    if (target == QLatin1String("appearance_page"))
        return new SettingsPagePreview(kAppearanceRoute.path(), {}, options, host);
    if (target == QLatin1String("accessibility_page"))
        return new SettingsPagePreview(kAccessibilityRoute.path(), {}, options, host);
    if (target == QLatin1String("session_expired_page"))
        return new SettingsPagePreview(kSessionExpiredRoute.path(), {}, options, host);
    if (target == QLatin1String("notification_bells"))
        return new SettingsPagePreview(kRenderBellsRoute.path(), {}, options, host);
    if (target == QLatin1String("notification_page"))
        return new SettingsPagePreview(kNotificationRoute.path(), {}, options, host);
    if (target == QLatin1String("login_page"))
        return new SettingsPagePreview(kLoginRoute.path(), {}, options, host);
    // Same route as login_page, but with the email channel chosen from the start.
    if (target == QLatin1String("login_email_page"))
        return new SettingsPagePreview(
            kLoginRoute.path(),
            LoginPageArgs{.tokens = {}, .initialChannel = "email", .socialDisplayName = {}},
            options, host);
    // Sign-up after a social sign-in: a Google token and a display name are already there, and the
    // phone channel comes first.
    if (target == QLatin1String("login_signup_page"))
        return new SettingsPagePreview(
            kLoginRoute.path(),
            LoginPageArgs{.tokens = {.apple = {}, .email = {}, .google = "preview"},
                          .initialChannel = "phone",
                          .socialDisplayName = QStringLiteral("Sita Sharma")},
            options, host);
    if (target == QLatin1String("auth_methods_page"))
        return new SettingsPagePreview(kAuthMethodsRoute.path(), {}, options, host);
    // Both targets show the development sign-in page; the flag is true for env_config_sheet alone
    // and opens the sheet over it.
    if (target == QLatin1String("auth_methods_dev_page") ||
        target == QLatin1String("env_config_sheet"))
        return devSignInPreview(target == QLatin1String("env_config_sheet"), options, host);
    // The phone number is filled in and the email left empty, so the page is about a code for a
    // phone.
    if (target == QLatin1String("otp_page"))
        return new SettingsPagePreview(
            kOtpRoute.path(), OtpPageArgs{.phoneNumber = "9812345678", .email = {}, .tokens = {}},
            options, host);
    if (target == QLatin1String("maintenance_page"))
        return new SettingsPagePreview(kMaintenanceRoute.path(), {}, options, host);
    if (target == QLatin1String("role_page"))
        return new SettingsPagePreview(kRoleRoute.path(), {}, options, host);
    // The comparison doubles as the admin flag: role_admin_page gets the administrator's account,
    // role_switch_page the customer's.
    if (target == QLatin1String("role_switch_page") || target == QLatin1String("role_admin_page"))
        return new SettingsPagePreview(
            kRoleRoute.path(), previewSwitchArgs(target == QLatin1String("role_admin_page")),
            options, host);
    if (target == QLatin1String("role_locked_sheet")) {
        // The merchant's sheet over a customer's switch page.
        auto *preview =
            new SettingsPagePreview(kRoleRoute.path(), previewSwitchArgs(false), options, host);
        // The tap comes after the constructor has opened the page, since the option does not exist
        // earlier. If another page is open, the cast gives null and the picture stays without the
        // sheet.
        if (auto *page = qobject_cast<RolePage *>(preview->currentPage()))
            page->option(VornaRole::merchant)->tap();
        return preview;
    }
    if (target == QLatin1String("onboarding_page"))
        return new SettingsPagePreview(kOnboardingRoute.path(), {}, options, host);
    if (target == QLatin1String("tutorial_page"))
        return new SettingsPagePreview(kTutorialRoute.path(), UserType::business, options, host);
    // A default-built account, with no user details filled in.
    if (target == QLatin1String("full_name_gate_page"))
        return new SettingsPagePreview(kFullNameGateRoute.path(), MeResponseModel{}, options, host);
    if (target == QLatin1String("legal_acceptance_page")) {
        // Added before the page is built, so that its very first request for the documents is
        // already answered by the fixture.
        PreviewEnvironment::of(host).addInterceptor(std::make_shared<LegalFixtureAnswers>());
        return new SettingsPagePreview(kLegalAcceptanceRoute.path(), {}, options, host);
    }
    if (target == QLatin1String("legal_page")) {
        PreviewEnvironment::of(host).addInterceptor(std::make_shared<LegalFixtureAnswers>());
        return new SettingsPagePreview(kLegalRoute.path(), {}, options, host);
    }
    if (target == QLatin1String("legal_document_page")) {
        // This page gets its document as the route's extra, so it needs no interceptor. Titles and
        // bodies are filled in both languages, which lets the picture be made in either.
        LegalDocumentModel document;
        document.titleEn = QStringLiteral("Terms of use");
        document.titleNe = QStringLiteral("प्रयोगका सर्तहरू");
        document.bodyEn = QStringLiteral(
            "1. Cylinders are delivered to the address you choose.\n\n2. Pay the agent on "
            "delivery, in cash or on credit where your merchant offers it.\n\n3. Keep the "
            "cylinder upright and away from flames.");
        document.bodyNe = QStringLiteral("१. सिलिन्डर तपाईंले छानेको ठेगानामा "
                                         "पुर्‍याइन्छ।\n\n२. "
                                         "डेलिभरीमा एजेन्टलाई भुक्तानी गर्नुहोस्।");
        return new SettingsPagePreview(kLegalDocumentDetailRoute.path(), document, options, host);
    }
    // The ending matches both update_dialog and forced_update_dialog; the start of the name tells
    // them apart below.
    if (target.endsWith(QLatin1String("update_dialog"))) {
        // The update prompt over the language page, as a launch shows it.
        auto *preview = new SettingsPagePreview(kLanguageRoute.path(), {}, options, host);
        const bool forced = target.startsWith(QLatin1String("forced"));
        std::vector<UpdateDialog::Action> actions;
        // An optional update offers Later and then Update now, and can be dismissed. A forced one
        // has the single button Update now and cannot be dismissed.
        if (!forced)
            actions.push_back({.label = l10n::later(host), .variant = CusButtonVariant::secondary});
        actions.push_back({.label = l10n::updateNow(host)});
        // Opened on host once the language page exists, so that the dialog lies over that page.
        UpdateDialog::open(
            host, {.title = forced ? l10n::updateRequired(host) : l10n::updateAvailable(host),
                   .message = forced ? l10n::updateRequiredMessage(host)
                                     : l10n::updateAvailableMessage(host),
                   .actions = std::move(actions),
                   .dismissible = !forced});
        return preview;
    }
    return nullptr;
}

void registerSettingsPagePreviews(RenderTargetRegistry &registry)
{
    registry.add(settingsPageTargets(), buildSettingsPagePreview);
    // These two targets end with a sheet open over their page, so the registry is told about them
    // separately.
    registry.showInSheet({QStringLiteral("role_locked_sheet"), QStringLiteral("env_config_sheet")});
}

}  // namespace vorna::render
