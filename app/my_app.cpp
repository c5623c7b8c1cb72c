#include "my_app.h"

#include "flavors.h"

#include "features/accessibility/accessibility_routes.h"
#include "features/accessibility/presentation/accessibility_cubit.h"
#include "features/accessibility/presentation/accessibility_media_query.h"
#include "features/app_version/app_version_routes.h"
#include "features/appearance/appearance_routes.h"
#include "features/appearance/presentation/appearance_cubit.h"
#include "features/appearance/presentation/theme_follower.h"
#include "features/auth/auth_routes.h"
#include "features/language/language_routes.h"
#include "features/language/presentation/language_cubit.h"
#include "features/language/presentation/language_follower.h"
#include "features/order/order_routes.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/splash/splash_routes.h"

#include "core/bloc/provider.h"
#include "core/feedback/feedback_overlay.h"
#include "core/navigation/entry_redirects.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/session/forced_logout.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_animator.h"
#include "core/user_type/active_role.h"
#include "core/utils/date_utils.h"
#include "core/widget/kit/system_nav_bar_inset.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

const QString kSignInPath = QStringLiteral("/LoginPage");

void followDateLocale(const LanguageState &state)
{
    setDateFormattingLocale(state.languageCode == QLatin1String("ne") ? QStringLiteral("ne")
                                                                      : QStringLiteral("en"));
}

}  // namespace

MyApp::MyApp(QWidget *parent)
    : QWidget(parent)
{
    provideHolders();
    ProviderScope &scope = ProviderScope::of(this);
    scope.provide(&m_palette);
    // The root reads these three itself: the theme, the media settings and the language
    // of every page follow them.
    auto &appearance = read<AppearanceCubit>(this);
    auto &accessibility = read<AccessibilityCubit>(this);
    auto &language = read<LanguageCubit>(this);
    // The identity is restored from its stored state before the first page reads it.
    read<ProfileCubit>(this);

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
    appNavigator().attach(m_navigator);
    auto *inset = new SystemNavBarInset(m_navigator);
    m_feedback = new FeedbackOverlay({.child = inset, .locale = language.state().locale()}, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_feedback);
    m_dateLocale = language.listen([this](const LanguageState &state) {
        followDateLocale(state);
        m_feedback->setLocale(state.locale());
    });
    fillLogoutSteps();
    m_navigator->go(QStringLiteral("/"));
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
    scope.provideLazy<LanguageCubit>(makeLanguageCubit);
    scope.provideLazy<AppearanceCubit>([] { return std::make_unique<AppearanceCubit>(); });
    scope.provideLazy<AccessibilityCubit>([] { return std::make_unique<AccessibilityCubit>(); });
    scope.provideLazy<ProfileCubit>([] { return std::make_unique<ProfileCubit>(); });
    scope.provideLazy<AddressCubit>([] { return std::make_unique<AddressCubit>(); });
    scope.provideLazy<SavedAddressesCubit>([] { return std::make_unique<SavedAddressesCubit>(); });
    scope.provideLazy<ActiveRole>([this] {
        return std::make_unique<ActiveRole>(
            ActiveRole{[this] { return read<ProfileCubit>(this).userTypeAsString(); }});
    });
    scope.provideLazy<OrderListCubit>([] { return std::make_unique<OrderListCubit>(); });
    scope.provideLazy<OrderActionCubit>([] { return std::make_unique<OrderActionCubit>(); });
}

void MyApp::addRoutes(RouteTable &routes)
{
    routes.setTopRedirect(EntryRedirects::topRedirect);
    addSplashRoutes(routes);
    addAppVersionRoutes(routes);
    addLanguageRoutes(routes);
    addAppearanceRoutes(routes);
    addAccessibilityRoutes(routes);
    addAuthRoutes(routes);
    addOrderRoutes(routes);
}

void MyApp::fillLogoutSteps()
{
    ForcedLogout::InterfaceSteps &steps = ForcedLogout::interfaceSteps();
    // Holders not made yet hold nothing to reset.
    steps.resetHolders = {
        [this](QWidget *) {
            if (ProviderScope::of(this).holds<ProfileCubit>())
                read<ProfileCubit>(this).reset();
        },
        [this](QWidget *) {
            if (ProviderScope::of(this).holds<SavedAddressesCubit>())
                read<SavedAddressesCubit>(this).clearForLogout();
        },
    };
    // Until the sign-in page is built, the entry flow leads there from the splash page.
    steps.openSignIn = [](QWidget *navigator) {
        auto *root = qobject_cast<VornaNavigator *>(navigator);
        if (!root)
            return;
        root->go(RouteTable::instance().contains(kSignInPath) ? kSignInPath : QStringLiteral("/"));
    };
}

}  // namespace vorna
