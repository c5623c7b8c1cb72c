#include "settings_page_preview.h"

#include "features/accessibility/accessibility_routes.h"
#include "features/accessibility/presentation/accessibility_cubit.h"
#include "features/app_version/app_version_routes.h"
#include "features/app_version/presentation/update_dialog.h"
#include "features/appearance/appearance_routes.h"
#include "features/appearance/presentation/appearance_cubit.h"
#include "features/auth/auth_routes.h"
#include "features/auth/data/models/me_response_model.h"
#include "features/language/language_routes.h"
#include "features/language/presentation/language_cubit.h"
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
#include "core/frame/active_palette.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/app_theme_data.h"
#include "kit_renderer.h"

#include <QLayout>
#include <QVBoxLayout>

namespace vorna::render {

namespace {

// The page on its navigator with the process-wide holders it reads, which follow the look
// in force. The page scrolls within the picture's size, as in the app's window.
class SettingsPagePreview final : public QWidget
{
public:
    SettingsPagePreview(const QString &location, std::any extra, const RenderOptions &options,
                        QWidget *parent)
        : QWidget(parent)
        , m_language(LanguageRepository(), nullptr, nullptr, nullptr)
        , m_appearance(nullptr)
        , m_accessibility(nullptr)
        , m_profile(ProfileRepository(), nullptr, nullptr, nullptr)
    {
        m_language.changeLanguage(QLocale(options.language));
        // The holders show the look in force, also after a live change of it.
        followLook();
        onAppearanceChange(this, [this] { followLook(); });

        ProviderScope &scope = ProviderScope::of(this);
        scope.provide(&m_language);
        scope.provide(&m_appearance);
        scope.provide(&m_accessibility);
        scope.provide<ActiveRole>(&m_profile);
        addLanguageRoutes(m_routes);
        addAppearanceRoutes(m_routes);
        addAccessibilityRoutes(m_routes);
        addAppVersionRoutes(m_routes);
        addAuthRoutes(m_routes);
        addRoleRoutes(m_routes);
        addOnboardRoutes(m_routes);
        addTutorialRoutes(m_routes);
        m_routes.add(QStringLiteral("/RenderBase"),
                     [](const RouteState &, QWidget *parent) { return new QWidget(parent); });
        m_navigator = new VornaNavigator(m_routes, this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_navigator);
        m_navigator->go(QStringLiteral("/RenderBase"));
        m_push = m_navigator->push(location, std::move(extra));
        setMinimumHeight(options.size.height());
    }

    QWidget *currentPage() const { return m_navigator->currentPage(); }

private:
    void followLook()
    {
        if (const ActivePalette *palette = ProviderScope::find<ActivePalette>(this))
            m_appearance.setPalette(palette->key.value());
        const AppThemeData &theme = AppThemeData::of(this);
        m_appearance.setThemeMode(theme.isDark() ? ThemeMode::dark : ThemeMode::light);
        const MediaSettings media = MediaSettings::of(this);
        m_accessibility.setTextScale(media.textScale == 1 ? std::nullopt
                                                          : std::optional(media.textScale));
        if (const RenderOptions *look = ProviderScope::find<RenderOptions>(this))
            m_accessibility.setHighContrast(look->mode == RenderMode::highContrastLight ||
                                            look->mode == RenderMode::highContrastDark);
    }

    LanguageCubit m_language;
    AppearanceCubit m_appearance;
    AccessibilityCubit m_accessibility;
    ProfileCubit m_profile;
    RouteTable m_routes;
    VornaNavigator *m_navigator = nullptr;
    QCoro::Task<std::any> m_push;
};

// A customer's account, and an administrator who also delivers for a dealer.
RoleSwitchArgs previewSwitchArgs(bool admin)
{
    const char *me = admin ? R"({"user": {"id": "u1", "platformRoles": ["platform_admin"]},
                                  "memberships": [{"dealerId": "d1", "role": "delivery"}]})"
                           : R"({"user": {"id": "u1"}})";
    return RoleSwitchArgs::from(admin ? VornaRole::admin : VornaRole::customer,
                                MeResponseModel::fromMap(nlohmann::ordered_json::parse(me)));
}

}  // namespace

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
            QStringLiteral("role_page"),
            QStringLiteral("role_switch_page"),
            QStringLiteral("role_admin_page"),
            QStringLiteral("role_locked_sheet"),
            QStringLiteral("onboarding_page"),
            QStringLiteral("tutorial_page")};
}

QWidget *buildSettingsPagePreview(const QString &target, const RenderOptions &options,
                                  QWidget *host)
{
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
    if (target == QLatin1String("maintenance_page"))
        return new SettingsPagePreview(QStringLiteral("/MaintenancePage"), {}, options, host);
    if (target == QLatin1String("role_page"))
        return new SettingsPagePreview(QStringLiteral("/RolePage"), {}, options, host);
    if (target == QLatin1String("role_switch_page") || target == QLatin1String("role_admin_page"))
        return new SettingsPagePreview(
            QStringLiteral("/RolePage"),
            previewSwitchArgs(target == QLatin1String("role_admin_page")), options, host);
    if (target == QLatin1String("role_locked_sheet")) {
        // The merchant's sheet over a customer's switch page.
        auto *preview = new SettingsPagePreview(QStringLiteral("/RolePage"),
                                                previewSwitchArgs(false), options, host);
        if (auto *page = qobject_cast<RolePage *>(preview->currentPage()))
            page->option(VornaRole::merchant)->tap();
        return preview;
    }
    if (target == QLatin1String("onboarding_page"))
        return new SettingsPagePreview(QStringLiteral("/OnboardingPage"), {}, options, host);
    if (target == QLatin1String("tutorial_page"))
        return new SettingsPagePreview(QStringLiteral("/TutorialPage"), UserType::business, options,
                                       host);
    if (target.endsWith(QLatin1String("update_dialog"))) {
        // The update prompt over the language page, as a launch shows it.
        auto *preview = new SettingsPagePreview(QStringLiteral("/LanguagePage"), {}, options, host);
        const bool forced = target.startsWith(QLatin1String("forced"));
        std::vector<UpdateDialog::Action> actions;
        if (!forced)
            actions.push_back({.label = l10n::later(host), .variant = CusButtonVariant::secondary});
        actions.push_back({.label = l10n::updateNow(host)});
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
