#include "my_app.h"

#include "flavors.h"
#include "root_joins.h"
#include "root_looks.h"

#include "core/analytics/analytics_route_observer.h"
#include "core/auth/impersonation.h"
#include "core/auth/impersonation_banner.h"
#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"
#include "core/deep_link/deep_link_hosts.h"
#include "core/deep_link/deep_link_inbox.h"
#include "core/feature/feature_registry.h"
#include "core/feedback/feedback_overlay.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/counter_shell.h"
#include "core/navigation/entry_redirects.h"
#include "core/navigation/nav_bottom_routes.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network_inspector/http_inspector.h"
#include "core/network_inspector/network_inspector.h"
#include "core/network_inspector/network_inspector_launcher.h"
#include "core/session/forced_logout.h"
#include "core/session/logout_request.h"
#include "core/session/session_expired_listener.h"
#include "core/widget/app_lock/app_lock_gate.h"
#include "core/widget/app_lock/pin_entry_screen.h"
#include "core/widget/kit/system_nav_bar_inset.h"
#include "core/widget/map/tile_fetcher.h"
#include "core/widget/sheets/vorna_sheet.h"

#include <QVBoxLayout>

namespace vorna {

MyApp::MyApp(QWidget *parent)
    : QWidget(parent)
    , m_session(std::make_unique<SessionScope>())
{
    ProviderScope &scope = ProviderScope::of(this);
    scope.provide(&m_palette);
    scope.provide(m_session.get());
    scope.provideSession(m_session.get());
    FeatureRegistry registry;
    registerFeatures(registry);
    registerRootJoins(registry);
    registry.provideTo(this, *m_session);
    // The identity is restored from its stored state before the first page reads it.
    registry.runRootSteps(this);
    followSessionEnds();
    m_looks = std::make_unique<RootLooks>(this, m_palette);

    addRoutes(registry);
    m_navigator = new VornaNavigator(RouteTable::instance());
    new AnalyticsRouteObserver(m_navigator);
    appNavigator().attach(m_navigator);
    // Outermost first: the inset, the sign-in-as strip, the session-expired listener, the
    // delivery-sharing host, the app lock, the counter frame and inside them the navigator.
    auto *frame = new CounterShell(m_navigator);
    QWidget *sharingHost = wrapInDeliverySharing(this, new AppLockGate(frame));
    auto *inset =
        new SystemNavBarInset(new ImpersonationBanner(new SessionExpiredListener(sharingHost)));
    m_feedback = new FeedbackOverlay({.child = inset, .locale = m_looks->locale()}, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (NetworkInspector::enabledAtLaunch())
        column->addWidget(new NetworkInspectorLauncher(m_feedback, this));
    else
        column->addWidget(m_feedback);
    m_feedbackLocale =
        m_looks->listenLocale([this](const QLocale &locale) { m_feedback->setLocale(locale); });
    fillLogoutSteps();
    m_navigator->go(QStringLiteral("/"));
    // The location the app was started with waits in the link inbox for the shell.
    if (const std::optional<QString> parked = EntryRedirects::takeParkedStartLocation()) {
        if (const std::optional<DeepLink> link = DeepLink::parse(*parked, DeepLinkHosts::web()))
            DeepLinkInbox::receive(*link);
    }
}

MyApp::~MyApp()
{
    // The pages listen to the holders that the scopes own: they go first.
    delete m_feedback;
    ForcedLogout::interfaceSteps() = {};
    logoutRequest().setHandler({});
}

QString MyApp::title()
{
    if (!F::currentFlavor)
        return QStringLiteral("Vorna All");
    return *F::currentFlavor == Flavor::vornaDev ? QStringLiteral("Vorna Dev")
                                                 : QStringLiteral("Vorna");
}

void MyApp::addRoutes(const FeatureRegistry &registry)
{
    RouteTable &routes = RouteTable::instance();
    routes.setTopRedirect(EntryRedirects::topRedirect);
    EntryRedirects::addLinkOnlyRoutes(routes);
    addNavBottomRoutes(routes);
    registry.addRoutesTo(routes);
}

void MyApp::followSessionEnds()
{
    SessionScope &session = *m_session;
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

void MyApp::fillLogoutSteps()
{
    // The legacy API's client ends the session through the request, the forced logout here.
    logoutRequest().setHandler(&ForcedLogout::run);
    ForcedLogout::InterfaceSteps &steps = ForcedLogout::interfaceSteps();
    // A forced logout while signed in as another user ends that session too: no banner for
    // a session that is gone.
    steps.forgetImpersonation = [] { impersonationNotifier().setValue(std::nullopt); };
    // Until the sign-in page is built, the entry flow leads there from the splash page.
    steps.openSignIn = [](QWidget *navigator) {
        auto *root = qobject_cast<VornaNavigator *>(navigator);
        if (!root)
            return;
        if (RouteTable::instance().contains(kLoginRoute.path()))
            root->go(kLoginRoute);
        else
            root->go(kStartRoute);
    };
}

}  // namespace vorna
