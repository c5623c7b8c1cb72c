// The platform pages as a screen reader reads them: no faults on the tree, the controls by
// their names.
#include "features/admin/api/admin_platform_routes.h"
#include "features/admin/presentation/views/admin_config_page.h"
#include "features/admin/presentation/views/admin_more_layout_page.h"
#include "features/admin/presentation/views/widget/more_order_list.h"

#include "core/bloc/provider.h"
#include "core/navigation/shell_hooks.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/lists/read_state_view.h"

#include "admin_platform_root.h"
#include "screen_reader.h"

#include <QAccessible>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Opens the platform pages one after another in one window and reads each through Qt's
// accessibility tree. The catalogue and the server's answers are set up before the first page
// opens, since the pages ask for them on opening. Each page is given time to load, then the
// reader's tree and event faults have to be empty, and two pages also have the names of their
// controls checked. A widget without an accessible interface gives an empty name, so a comparison
// fails instead of using a null pointer.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(QAccessible::Name) : QString();
}

TEST_F(AdminPlatformTest, EveryPageReadsWithoutFaultsAndNamesItsControls)
{
    ShellMoreCatalogue catalogue{
        .groups = [](QWidget *, bool, UserType) {
            // One group with one tile, so the layout page has a single row whose whole name is
            // known: "Help, FAQ".
            return std::vector<MoreGroupSpec>{
                {QStringLiteral("help"), QStringLiteral("Help"),
                 {MoreTileSpec{.id = QStringLiteral("faq"),
                               .icon = {},
                               .label = QStringLiteral("FAQ"),
                               .action = {},
                               .route = {}}}}};
        },
        .cacheLayout = {}};
    ProviderScope::of(&m_root->window).provide(&catalogue);
    serveConfig(ordered_json::parse(R"({"maintenanceMode": true})"));
    m_server.on("GET", "/v2/admin/brands", ScriptedResponse::json(200, R"([{"_id": "b1", "name": "Prima"}])"));
    // The tier rules are left empty, while brands, rates and jobs get one entry each, so the
    // reader meets an empty page as well as filled ones.
    m_server.on("GET", "/v2/admin/tier-rules", ScriptedResponse::json(200, R"({"items": []})"));
    m_server.on("GET", "/v2/admin/noc-rates", ScriptedResponse::json(200, R"({"items": [{"_id": "r1"}]})"));
    m_server.on("GET", "/v2/admin/jobs", ScriptedResponse::json(200, R"({"jobs": [{"job": "x"}]})"));
    ScreenReader reader;
    for (const QString &location :
         {kAdminConfigRoute.path(), kAdminMoreLayoutRoute.path(), kAdminBrandsRoute.path(),
          kAdminNocRatesRoute.path(), kAdminTierRulesRoute.path(),
          kAdminNotificationTypesRoute.path(), kAdminJobsRoute.path()}) {
        SCOPED_TRACE(location.toStdString());
        m_root->open(location);
        // The condition is never true, so this is a plain wait of 300 ms with a result nobody
        // reads. The pages have different types, and the loop has no common sign that one is
        // ready.
        waitUntil([] { return false; }, std::chrono::milliseconds(300));
        AppRootStandIn::settle();
        const QStringList faults = reader.readTree() + reader.takeEventFaults();
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        // page() gives null when another page is open, so each of these checks runs only on the
        // page it belongs to.
        if (auto *config = page<AdminConfigPage>()) {
            EXPECT_EQ(accessibleName(config->maintenanceSwitch()), u"Maintenance mode");
        }
        if (auto *layout = page<AdminMoreLayoutPage>()) {
            // Stops the test unless there is exactly one row, because row 0 is used next.
            ASSERT_EQ(layout->groups()->count(), 1);
            EXPECT_EQ(accessibleName(layout->groups()->row(0)), u"Help, FAQ");
            // Masked, so a wider policy that includes the Tab key passes too.
            EXPECT_EQ(layout->groups()->row(0)->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        }
    }
}

}  // namespace
}  // namespace vorna::test
