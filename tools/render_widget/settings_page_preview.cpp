/*
 * Builds pictures of the settings, sign-in and update screens. buildSettingsPagePreview turns a
 * target name into a route location and an extra argument, and SettingsPagePreview opens that
 * location on its own navigator above a blank page. The preview owns the cubits that it provides
 * to the page, and followLook copies the palette, theme, text scale and contrast in force into
 * them, at the start and after each appearance change. The order in the constructor matters:
 * services, then cubits, then providers and routes, then navigation.
 */
#include "settings_page_preview.h"

#include "features/accessibility/accessibility_routes.h"
#include "features/accessibility/presentation/accessibility_cubit.h"
#include "features/app_version/app_version_routes.h"
#include "features/app_version/presentation/update_dialog.h"
#include "features/appearance/appearance_routes.h"
#include "features/appearance/presentation/appearance_cubit.h"
#include "features/auth/auth_routes.h"
#include "features/auth/presentation/login_cubit.h"
#include "features/auth/presentation/login_page_args.h"
#include "features/auth/presentation/otp_cubit.h"
#include "features/language/language_routes.h"
#include "features/language/presentation/language_cubit.h"
#include "l10n/l10n.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/config/dot_env.h"
#include "core/frame/active_palette.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/app_theme_data.h"
#include "core/utils/connectivity_check.h"
#include "kit_renderer.h"

#include <QLayout>
#include <QVBoxLayout>

namespace vorna::render {

namespace {

// The device online, and a server address that nothing is sent to: the sign-in pages
// build their clients when they are made.
class PreviewOnline final : public ConnectivityCheck
{
public:
    QCoro::Task<bool> isReachable() override { co_return true; }
};

bool preparePreviewServices()
{
    // Static because install() is given its address, which has to stay valid after this function
    // returns.
    static PreviewOnline online;
    // A check or an environment that is already in place is left alone, so a preview built under
    // one that set these up keeps using it. The fallbacks set here are not undone when the preview
    // goes.
    if (!ConnectivityCheck::installed())
        ConnectivityCheck::install(&online);
    if (!DotEnv::isInitialized())
        DotEnv::loadFromText("VORNA_PROD_URL=http://127.0.0.1:9/\n");
    // The value carries no news: it lets the call stand as the initializer of m_servicesReady.
    return true;
}

// The page on its navigator with the process-wide holders it reads, which follow the look
// in force. The page scrolls within the picture's size, as in the app's window.
class SettingsPagePreview final : public QWidget
{
public:
    SettingsPagePreview(const QString &location, std::any extra, const RenderOptions &options,
                        QWidget *parent)
        : QWidget(parent)
        , m_servicesReady(preparePreviewServices())
        , m_language(LanguageRepository(), nullptr, nullptr, nullptr)
        , m_appearance(nullptr)
        , m_accessibility(nullptr)
    {
        // The language comes from the options once, here. followLook does not touch it, so a later
        // appearance change leaves it as it is.
        m_language.changeLanguage(QLocale(options.language));
        // The holders show the look in force, also after a live change of it.
        followLook();
        onAppearanceChange(this, [this] { followLook(); });

        ProviderScope &scope = ProviderScope::of(this);
        // The five holders are provided before any page is made, since a page may look them up
        // while it is being built.
        scope.provide(&m_language);
        scope.provide(&m_appearance);
        scope.provide(&m_accessibility);
        scope.provide(&m_otp);
        scope.provide(&m_login);
        // The routes of all five features are added whichever page is asked for, so one class
        // serves every target and location only picks among them.
        addLanguageRoutes(m_routes);
        addAppearanceRoutes(m_routes);
        addAccessibilityRoutes(m_routes);
        addAppVersionRoutes(m_routes);
        addAuthRoutes(m_routes);
        m_routes.add(QStringLiteral("/RenderBase"),
                     [](const RouteState &, QWidget *parent) { return new QWidget(parent); });
        m_navigator = new VornaNavigator(m_routes, this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_navigator);
        // The blank page goes in first, so that the pushed page lies above it and has something to
        // go back to.
        m_navigator->go(QStringLiteral("/RenderBase"));
        m_push = m_navigator->push(location, std::move(extra));
        setMinimumHeight(options.size.height());
    }

private:
    void followLook()
    {
        // Without a palette among the providers, the cubit keeps the one it has.
        if (const ActivePalette *palette = ProviderScope::find<ActivePalette>(this))
            m_appearance.setPalette(palette->key.value());
        const AppThemeData &theme = AppThemeData::of(this);
        // The theme mode has two values while RenderMode has four, so contrast is passed on
        // separately, to the accessibility cubit below.
        m_appearance.setThemeMode(theme.isDark() ? ThemeMode::dark : ThemeMode::light);
        const MediaSettings media = MediaSettings::of(this);
        // A scale of exactly 1 is passed as no choice at all: 1 becomes nullopt, while 1.5 is
        // passed on as 1.5.
        m_accessibility.setTextScale(media.textScale == 1 ? std::nullopt
                                                          : std::optional(media.textScale));
        // Read from the render options: highContrastDark sets it to true and dark sets it to
        // false. With no options provided, the cubit keeps its value.
        if (const RenderOptions *look = ProviderScope::find<RenderOptions>(this))
            m_accessibility.setHighContrast(look->mode == RenderMode::highContrastLight ||
                                            look->mode == RenderMode::highContrastDark);
    }

    // Declared before the cubits on purpose. Members are initialized in the order of declaration,
    // so preparePreviewServices has run by the time m_otp and m_login are made. Moving this below
    // them would let them be built without the services.
    bool m_servicesReady;
    LanguageCubit m_language;
    AppearanceCubit m_appearance;
    AccessibilityCubit m_accessibility;
    OtpCubit m_otp;
    LoginCubit m_login;
    RouteTable m_routes;
    VornaNavigator *m_navigator = nullptr;
    QCoro::Task<std::any> m_push;
};

}  // namespace

QStringList settingsPageTargets()
{
    // Each name here needs a matching branch in buildSettingsPagePreview, which otherwise returns
    // null for it.
    return {QStringLiteral("language_page"),        QStringLiteral("language_entry_page"),
            QStringLiteral("appearance_page"),      QStringLiteral("accessibility_page"),
            QStringLiteral("session_expired_page"), QStringLiteral("maintenance_page"),
            QStringLiteral("update_dialog"),        QStringLiteral("forced_update_dialog"),
            QStringLiteral("login_page"),           QStringLiteral("login_email_page"),
            QStringLiteral("login_signup_page"),    QStringLiteral("otp_page"),
            QStringLiteral("auth_methods_page")};
}

QWidget *buildSettingsPagePreview(const QString &target, const RenderOptions &options,
                                  QWidget *host)
{
    // This target and language_entry_page open the same route. They differ only in the extra: a
    // bool holding true here, an empty std::any there.
    if (target == QLatin1String("language_page"))
        return new SettingsPagePreview(QStringLiteral("/LanguagePage"), true, options, host);
    if (target == QLatin1String("language_entry_page"))
        return new SettingsPagePreview(QStringLiteral("/LanguagePage"), {}, options, host);
    if (target == QLatin1String("appearance_page"))
        return new SettingsPagePreview(QStringLiteral("/AppearancePage"), {}, options, host);
    if (target == QLatin1String("accessibility_page"))
        return new SettingsPagePreview(QStringLiteral("/AccessibilityPage"), {}, options, host);
    if (target == QLatin1String("session_expired_page"))
        return new SettingsPagePreview(QStringLiteral("/SessionExpiredPage"), {}, options, host);
    if (target == QLatin1String("login_page"))
        return new SettingsPagePreview(QStringLiteral("/LoginPage"), {}, options, host);
    if (target == QLatin1String("login_email_page"))
        return new SettingsPagePreview(
            QStringLiteral("/LoginPage"),
            LoginPageArgs{.tokens = {}, .initialChannel = "email", .socialDisplayName = {}},
            options, host);
    // The login page once more, now with a Google token and a display name, and starting on the
    // phone channel. The email target above passes no tokens and no name.
    if (target == QLatin1String("login_signup_page"))
        return new SettingsPagePreview(
            QStringLiteral("/LoginPage"),
            LoginPageArgs{.tokens = {.apple = {}, .email = {}, .google = "preview"},
                          .initialChannel = "phone",
                          .socialDisplayName = QStringLiteral("Sita Sharma")},
            options, host);
    if (target == QLatin1String("auth_methods_page"))
        return new SettingsPagePreview(QStringLiteral("/AuthMethodsPage"), {}, options, host);
    if (target == QLatin1String("otp_page"))
        return new SettingsPagePreview(
            QStringLiteral("/OtpPage"),
            OtpPageArgs{.phoneNumber = "9812345678", .email = {}, .tokens = {}}, options, host);
    if (target == QLatin1String("maintenance_page"))
        return new SettingsPagePreview(QStringLiteral("/MaintenancePage"), {}, options, host);
    // The ending matches both update_dialog and forced_update_dialog, and the prefix tested below
    // tells them apart. A new target with this ending would be caught here too, so its own branch
    // has to come earlier.
    if (target.endsWith(QLatin1String("update_dialog"))) {
        // The update prompt over the language page, as a launch shows it.
        auto *preview = new SettingsPagePreview(QStringLiteral("/LanguagePage"), {}, options, host);
        const bool forced = target.startsWith(QLatin1String("forced"));
        // The plain prompt gets two actions, later and then update now. The forced one gets update
        // now alone.
        std::vector<UpdateDialog::Action> actions;
        if (!forced)
            actions.push_back({.label = l10n::later(host), .variant = CusButtonVariant::secondary});
        actions.push_back({.label = l10n::updateNow(host)});
        // Opened on host, not on the preview, and after the page beneath has been made. With
        // forced set, the title and message say that the update is required and the dialog cannot
        // be dismissed; otherwise they say that one is available and it can.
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

}  // namespace vorna::render
