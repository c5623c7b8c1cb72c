// The dealer's TV display page with fixture data, answered by an in-process stand-in of the
// platform's server: three linked TVs, and the page with none linked yet.
#include "features/tv_display/presentation/tv_display_page.h"

#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "core/utils/clock.h"
#include "fake_active_role.h"
#include "fake_platform_server.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include <nlohmann/json.hpp>

namespace vorna {
// The routes header offers only the registration, so the function is declared here by hand. The
// signature has to match the definition in tv_display_routes.cpp, or the program does not link.
void addTvDisplayRoutes(RouteTable &routes);
}  // namespace vorna

namespace vorna::render {

namespace {

// Builds the body that the repository's list reads. The empty case still sends "items", as an
// empty array.
QByteArray displaysFixture(bool empty)
{
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    if (!empty) {
        // The times are counted back from the app's own clock, and being in UTC they are written
        // with a closing Z.
        const QDateTime now = Clock::current().now().toUTC();
        items.push_back({{"id", "t1"},
                         {"platform", "android_tv"},
                         {"deviceName", "Counter TV by the cylinder rack"},
                         {"lastSeenAt", now.addSecs(-90).toString(Qt::ISODate).toStdString()}});
        items.push_back({{"id", "t2"},
                         {"platform", "apple_tv"},
                         {"deviceName", "Window display"},
                         {"lastSeenAt", now.addDays(-3).toString(Qt::ISODate).toStdString()}});
        // Has neither a name nor a last-seen time, so this card shows the fallbacks.
        items.push_back({{"id", "t3"}, {"platform", "other"}});
    }
    return QByteArray::fromStdString(nlohmann::ordered_json{{"items", items}}.dump());
}

// The TV page above a blank page, once its list is in.
class TvDisplayPreview final : public QWidget
{
public:
    TvDisplayPreview(const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        // The role has to be provided before the page opens, because the route looks it up from
        // the parent; without it the page would have no dealer and show no list.
        ProviderScope::of(this).provide<ActiveRole>(&m_role);
        addTvDisplayRoutes(m_pages.routes());
        m_pages.open(this, kTvDisplayRoute.path(), {}, options);
        // A failed read ends the wait too, since it also clears loading. A missing page or cubit
        // counts as settled, there being nothing to wait for.
        settleUntil(
            [this] {
                const auto *page = m_pages.page<TvDisplayPage>();
                return !page || !page->cubit() || !page->cubit()->state().loading;
            },
            3000);
    }

private:
    test::FakeActiveRole m_role{{.type = UserType::business, .linkedTo = QStringLiteral("d1")}};
    PreviewNavigator m_pages;
};

}  // namespace

// The server gets its answer and the environment its address before the page is made, because the
// page's constructor already starts the list read. The environment keeps the server, which
// therefore outlives this call.
QWidget *buildTvDisplayPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    auto &server = environment.keep(std::make_unique<test::FakePlatformServer>());
    server.on("GET", "/v2/dealers/d1/tv-displays",
              test::ScriptedResponse::json(
                  200, displaysFixture(target == QLatin1String("tv_display_page_empty"))));
    environment.serveFrom(server.baseUrl().toString().toUtf8());
    return new TvDisplayPreview(options, host);
}

// Both names share one builder, which tells them apart by comparing the target with the empty
// page's name.
void registerTvDisplayPreviews(RenderTargetRegistry &registry)
{
    registry.add({QStringLiteral("tv_display_page"), QStringLiteral("tv_display_page_empty")},
                 buildTvDisplayPreview);
}

}  // namespace vorna::render
