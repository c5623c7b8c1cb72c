#include "settings_page_preview.h"

#include "features/accessibility/accessibility_routes.h"
#include "features/accessibility/presentation/accessibility_cubit.h"
#include "features/app_version/app_version_routes.h"
#include "features/app_version/presentation/update_dialog.h"
#include "features/appearance/appearance_routes.h"
#include "features/appearance/presentation/appearance_cubit.h"
#include "features/auth/auth_routes.h"
#include "features/auth/data/models/me_response_model.h"
#include "features/auth/name_gate_routes.h"
#include "features/language/language_routes.h"
#include "features/language/presentation/language_cubit.h"
#include "features/legal/data/models/legal_document_model.h"
#include "features/legal/legal_routes.h"
#include "l10n/l10n.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/frame/active_palette.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/app_theme_data.h"
#include "kit_renderer.h"
#include "legal_fixture_answers.h"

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
    {
        m_language.changeLanguage(QLocale(options.language));
        // The holders show the look in force, also after a live change of it.
        followLook();
        onAppearanceChange(this, [this] { followLook(); });

        ProviderScope &scope = ProviderScope::of(this);
        scope.provide(&m_language);
        scope.provide(&m_appearance);
        scope.provide(&m_accessibility);
        addLanguageRoutes(m_routes);
        addAppearanceRoutes(m_routes);
        addAccessibilityRoutes(m_routes);
        addAppVersionRoutes(m_routes);
        addAuthRoutes(m_routes);
        // The gates' pages; their account actions do nothing in a picture.
        addFullNameGateRoute(m_routes, {});
        addLegalRoutes(m_routes, {});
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
    RouteTable m_routes;
    VornaNavigator *m_navigator = nullptr;
    QCoro::Task<std::any> m_push;
};

}  // namespace

QStringList settingsPageTargets()
{
    return {QStringLiteral("language_page"),         QStringLiteral("language_entry_page"),
            QStringLiteral("appearance_page"),       QStringLiteral("accessibility_page"),
            QStringLiteral("session_expired_page"),  QStringLiteral("maintenance_page"),
            QStringLiteral("update_dialog"),         QStringLiteral("forced_update_dialog"),
            QStringLiteral("legal_acceptance_page"), QStringLiteral("legal_page"),
            QStringLiteral("legal_document_page"),   QStringLiteral("full_name_gate_page")};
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
    if (target == QLatin1String("full_name_gate_page"))
        return new SettingsPagePreview(QStringLiteral("/FullNameGatePage"), MeResponseModel{},
                                       options, host);
    if (target == QLatin1String("legal_acceptance_page")) {
        LegalFixtureAnswers::install();
        return new SettingsPagePreview(QStringLiteral("/LegalAcceptancePage"), {}, options, host);
    }
    if (target == QLatin1String("legal_page")) {
        LegalFixtureAnswers::install();
        return new SettingsPagePreview(QStringLiteral("/LegalPage"), {}, options, host);
    }
    if (target == QLatin1String("legal_document_page")) {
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
        return new SettingsPagePreview(QStringLiteral("/LegalDocumentDetailPage"), document,
                                       options, host);
    }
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
