/*
 * Builds the previews of the More tab against a scripted server, so that no page needs a real
 * account or network. buildMorePreview() checks the target, scripts the answers, then returns
 * either a bare sheet or a MorePagePreview opened at the target's route. That class supplies the
 * role and the routes, opens the page and waits for the work it launched, so that a search can
 * then be typed into a page that is ready. The target names tie the list, the route table and the
 * sheet registration together, and must agree in all three.
 */
#include "more_preview.h"

#include "features/more/more_pages_routes.h"
#include "features/more/presentation/more_catalogue.h"
#include "features/more/presentation/setting_page.h"
#include "features/more/presentation/share_app_sheet.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "core/navigation/tile_routes.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "fake_active_role.h"
#include "fake_platform_server.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include <QWidget>

namespace vorna::render {

namespace {

constexpr const char *kPreviewMe = R"({"user": {"id": "u1"},
    "notificationPrefs": {"promotions": false, "quietHours": {"enabled": true}},
    "memberships": []})";
// The id is the one that the fake role is linked to and that the scripted dealer path ends in; the
// three have to change together.
constexpr const char *kPreviewDealer = R"({"id": "d1", "displayName": "Gas Ghar Pvt. Ltd.",
    "contactPhone": "9800000001", "email": "hello@gasghar.test",
    "address": {"text": "Baneshwor, Kathmandu"},
    "inHouseRules": "Wear the uniform on every round. Collect empties before noon."})";

// A page of the More tab above a blank page, every tile's page stood in for, once its first
// answers are in.
class MorePagePreview final : public QWidget
{
public:
    MorePagePreview(const QString &location, const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        // The role is provided before any page is opened, so that a page can find it from the
        // start. m_role is declared before m_pages and is therefore destroyed after it.
        ProviderScope::of(this).provide<ActiveRole>(&m_role);
        addMoreRoutes(m_pages.routes());
        for (const MoreGroupSpec &group :
             buildMoreGroups(this, {}, false, UserType::customer, std::nullopt)) {
            for (const MoreTileSpec &tile : group.tiles) {
                // Routes already added by addMoreRoutes() keep their real pages; the rest get an
                // empty widget, so that each tile has somewhere to lead. The test also covers two
                // tiles that share a route, as the second finds the entry made for the first.
                if (tile.route && !m_pages.routes().contains(*tile.route))
                    m_pages.routes().add(*tile.route, [](const RouteState &, QWidget *page) {
                        return new QWidget(page);
                    });
            }
        }
        // Counted before the page opens, so that the wait can tell the work the page launches from
        // work that was already running.
        const std::size_t launchedBefore = launchedRunning();
        m_pages.open(this, location, {}, options);
        settleLaunchedWork(launchedBefore, 400);
    }
    template <typename Page> Page *page() const { return m_pages.page<Page>(); }

private:
    test::FakeActiveRole m_role{{.type = UserType::member, .linkedTo = QStringLiteral("d1")}};
    PreviewNavigator m_pages;
};

}  // namespace

QStringList morePreviewTargets()
{
    return {QStringLiteral("more_page"),          QStringLiteral("more_page_search"),
            QStringLiteral("more_page_no_match"), QStringLiteral("notification_prefs_page"),
            QStringLiteral("deactivate_page"),    QStringLiteral("employer_info_page"),
            QStringLiteral("whats_new_page"),     QStringLiteral("watch_page"),
            QStringLiteral("developer_page"),     QStringLiteral("share_app_sheet"),
            QStringLiteral("rate_store_sheet")};
}

QWidget *buildMorePreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    // An unknown name returns null before the environment is touched.
    if (!morePreviewTargets().contains(target))
        return nullptr;
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment takes ownership, since the server has to go on answering after this function
    // returns. The answers are scripted before serveFrom() and before any page is built, because a
    // page may send its requests while it is being constructed.
    auto &server = environment.keep(std::make_unique<test::FakePlatformServer>());
    server.on("GET", "/v2/platform-config/public", test::ScriptedResponse::json(200, "{}"));
    server.on("GET", "/v2/me", test::ScriptedResponse::json(200, kPreviewMe));
    server.on("GET", "/v2/dealers/d1", test::ScriptedResponse::json(200, kPreviewDealer));
    environment.serveFrom(server.baseUrl().toString().toUtf8());
    if (target == QLatin1String("share_app_sheet")) {
        return new ShareAppBottomSheet({QStringLiteral("https://apps.apple.test/vorna"),
                                        QStringLiteral("https://play.google.test/vorna"),
                                        QStringLiteral("https://vorna.test"),
                                        QStringLiteral("https://apps.microsoft.test/vorna")},
                                       host);
    }
    if (target == QLatin1String("rate_store_sheet"))
        return new RateStoreBottomSheet(host);
    // Only the targets with a route of their own are listed. The three more_page targets match no
    // row and keep the settings route: "watch_page" ends at kWatchRoute, "more_page_search" at
    // kSettingRoute. A new page target needs a row here as well as its name in
    // morePreviewTargets(), or it shows the More page.
    const std::pair<const char *, QString> pages[] = {
        {"notification_prefs_page", kNotificationPrefsRoute.path()},
        {"deactivate_page", kDeactivateAccountRoute.path()},
        {"employer_info_page", kEmployerInfoRoute.path()},
        {"whats_new_page", kWhatsNewRoute.path()},
        {"watch_page", kWatchRoute.path()},
        {"developer_page", kDeveloperRoute.path()},
    };
    QString location = kSettingRoute.path();
    for (const auto &[name, path] : pages) {
        if (target == QLatin1String(name))
            location = path;
    }
    auto *preview = new MorePagePreview(location, options, host);
    // The search runs after the constructor has settled the page.
    if (auto *more = preview->page<SettingPage>()) {
        if (target == QLatin1String("more_page_search"))
            more->search(QStringLiteral("account"));
        else if (target == QLatin1String("more_page_no_match"))
            more->search(QStringLiteral("zzz"));
    }
    return preview;
}

void registerMorePreviews(RenderTargetRegistry &registry)
{
    registry.add(morePreviewTargets(), buildMorePreview);
    // These two are returned as bare sheet bodies, without a page around them, so the registry is
    // told to show them in a sheet.
    registry.showInSheet({QStringLiteral("share_app_sheet"), QStringLiteral("rate_store_sheet")});
}

}  // namespace vorna::render
