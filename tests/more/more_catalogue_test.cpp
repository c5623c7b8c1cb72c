// The More catalogue: the groups and tiles each role sees, their tabs, the published order,
// the survey's address and the role captions.

#include "features/app_version/api/more_tile_layout.h"
#include "features/app_version/api/platform_config_repository.h"
#include "features/more/presentation/more_catalogue.h"

#include "core/navigation/route_table.h"

#include "app_fixture.h"
#include "more_root_stand_in.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Checks the catalogue at two levels: buildMoreGroups gives the full set of groups, and
// visibleMoreGroups narrows it by role and route table and then applies a layout. The helpers
// reduce the result to lists of ids, so one comparison covers both content and order.
// Configuration reaches the catalogue through publish(), which fetches it from the scripted server
// into the cache that later calls read.
class MoreCatalogueTest : public AppFixture
{
protected:
    // Starts with every target page registered, so that in the role tests a missing tile is due to
    // the role and not to an absent route.
    MoreCatalogueTest() { addPages(m_routes, {}); }

    // Every page a tile or a shell's tab opens but those without.
    static void addPages(RouteTable &routes, const QStringList &without)
    {
        QStringList paths = moreTargetPaths();
        // These pages are added by hand to those from moreTargetPaths(). A tile whose page is left
        // out of the table is hidden, so a new tile outside that list needs its path here too.
        // Plain widgets suffice as pages because only the presence of the route matters.
        paths << "/LanguagePage" << "/AppearancePage" << "/AccessibilityPage"
              << "/NotificationPrefsPage" << "/DeactivateAccountPage" << "/EmployerInfoPage"
              << "/WhatsNewPage" << "/SettingPage";
        for (const QString &path : paths) {
            if (!without.contains(path))
                routes.add(path,
                           [](const RouteState &, QWidget *parent) { return new QWidget(parent); });
        }
    }

    // The default is an empty layout, which keeps the built-in order. Passing std::nullopt is
    // different: the catalogue then uses the layout from the cached configuration.
    std::vector<MoreGroupSpec> visible(UserType role, bool agentMode = false,
                                       std::optional<MoreTileLayout> layout = MoreTileLayout{})
    {
        return visibleMoreGroups(&m_stand.root.window, {}, agentMode, role, m_routes, layout);
    }
    static QStringList ids(const std::vector<MoreGroupSpec> &groups)
    {
        QStringList all;
        for (const MoreGroupSpec &group : groups)
            all << group.id;
        return all;
    }
    // An absent group and a group without tiles both give an empty list. A group that occurred
    // twice would add its tiles twice, so duplicates show up in the comparison.
    static QStringList tileIds(const std::vector<MoreGroupSpec> &groups, const QString &group)
    {
        QStringList all;
        for (const MoreGroupSpec &spec : groups) {
            if (spec.id == group) {
                for (const MoreTileSpec &tile : spec.tiles)
                    all << tile.id;
            }
        }
        return all;
    }
    // The pointer refers into the given groups and is valid only as long as they live. With a
    // temporary, as in tile(visible(role), id)->label, it must be used within the same expression.
    // Returns nullptr when no group has the tile.
    static const MoreTileSpec *tile(const std::vector<MoreGroupSpec> &groups, const QString &id)
    {
        for (const MoreGroupSpec &group : groups) {
            for (const MoreTileSpec &spec : group.tiles) {
                if (spec.id == id)
                    return &spec;
            }
        }
        return nullptr;
    }
    // Replaces the server's configuration and fetches it, leaving it cached for later calls. Every
    // call moves the fixture's clock on by six minutes, so repeated calls add up. A failed ASSERT
    // in here ends only this helper; the calling test carries on.
    void publish(const QByteArray &config)
    {
        // Past the memory cache of the previous answer.
        m_clock.advance(std::chrono::minutes(6));
        m_server.on("GET", "/v2/platform-config/public", ScriptedResponse::json(200, config));
        ASSERT_TRUE(runTask(PlatformConfigRepository().fetchPublic()).has_value());
    }

    MoreRootStandIn m_stand;
    // The full table that visible() uses; a test that needs missing pages builds its own.
    RouteTable m_routes;
};

TEST_F(MoreCatalogueTest, FourteenGroupsOfFiftyFiveTilesAndTheSurveyBetweenFeedbackAndRating)
{
    const auto count = [](const std::vector<MoreGroupSpec> &groups) {
        int tiles = 0;
        for (const MoreGroupSpec &group : groups)
            tiles += int(group.tiles.size());
        return tiles;
    };
    // No route table is passed and the role does not filter here: a customer gets both the
    // business and the employer group. Without a survey the survey tile is left out.
    const std::vector<MoreGroupSpec> plain =
        buildMoreGroups(&m_stand.root.window, {}, false, UserType::customer, std::nullopt);
    EXPECT_EQ(ids(plain),
              (QStringList{"quick_links", "account", "business", "employer", "grow", "preferences",
                           "games", "insurance", "notifications", "security", "tools", "help",
                           "about", "actions"}));
    EXPECT_EQ(count(plain), 55);
    // The survey adds exactly one tile, 55 + 1 = 56. Its title is empty, so the label checked
    // below is the default one.
    const std::vector<MoreGroupSpec> surveyed = buildMoreGroups(
        &m_stand.root.window, {}, false, UserType::customer, MoreSurvey{"https://s.test/q", ""});
    EXPECT_EQ(count(surveyed), 56);
    EXPECT_EQ(tileIds(surveyed, "about"),
              (QStringList{"safety", "about", "whats_new", "legal", "switch_role", "feedback",
                           "survey", "rate_store", "share_app"}));
    EXPECT_EQ(tile(surveyed, "survey")->label, u"Take our survey");
}

TEST_F(MoreCatalogueTest, EachRoleSeesItsGroupsAndItsQuickLinksOnItsShellsTabs)
{
    struct Case
    {
        UserType role;
        bool agentMode;
        QStringList quickLinks;
        // Runs parallel to quickLinks: the n-th number is the shell tab that the n-th link opens.
        std::vector<int> tabs;
        QString home;
        QStringList groups;
    };
    // The business group belongs to business alone and employer to member alone, while insurance
    // is offered to customer and business but not to admin or member. The member is tested in
    // agent mode.
    const Case cases[] = {
        {UserType::customer, false, {"quick_home", "quick_history", "quick_profile"}, {0, 1, 2},
         "Order",
         {"quick_links", "account", "grow", "preferences", "games", "insurance", "notifications",
          "security", "tools", "help", "about", "actions"}},
        {UserType::business, false,
         {"quick_home", "quick_history", "quick_stock", "quick_profile"}, {0, 1, 2, 3}, "Business",
         {"quick_links", "account", "business", "grow", "preferences", "games", "insurance",
          "notifications", "security", "tools", "help", "about", "actions"}},
        {UserType::admin, false,
         {"quick_dashboard", "quick_home", "quick_history", "quick_profile", "quick_support"},
         {0, 1, 2, 3, 4}, "Admin",
         {"quick_links", "account", "grow", "preferences", "games", "notifications", "security",
          "tools", "help", "about", "actions"}},
        {UserType::member, true,
         {"quick_home", "quick_history", "quick_stock", "quick_profile"}, {0, 1, 2, 3}, "Home",
         {"quick_links", "account", "employer", "grow", "preferences", "games", "notifications",
          "security", "tools", "help", "about", "actions"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(userTypeName(c.role).toStdString());
        const std::vector<MoreGroupSpec> groups = visible(c.role, c.agentMode);
        EXPECT_EQ(ids(groups), c.groups);
        EXPECT_EQ(tileIds(groups, "quick_links"), c.quickLinks);
        std::vector<int> tabs;
        // A link without a tab becomes -1, which equals no expected index, so the comparison fails
        // instead of reading an empty optional. The index depends on the role: quick_home is tab 0
        // for a customer but tab 1 for an admin, whose dashboard comes first.
        for (const QString &id : c.quickLinks)
            tabs.push_back(moreQuickLinkTab(id, c.role, c.agentMode).value_or(-1));
        EXPECT_EQ(tabs, c.tabs);
        // The same tile id carries a different label for each role, named after that role's home
        // tab.
        EXPECT_EQ(tile(groups, "quick_home")->label, c.home);
        const QStringList actions = tileIds(groups, "actions");
        EXPECT_EQ(actions.contains("admin"), c.role == UserType::admin);
        EXPECT_EQ(actions.contains("admin_legal"), c.role == UserType::admin);
        // Only roles with a profile to give up, business and member, are offered deactivation;
        // customer and admin are not.
        EXPECT_EQ(actions.contains("deactivate"),
                  c.role == UserType::business || c.role == UserType::member);
    }
    EXPECT_EQ(tile(visible(UserType::member, true), "deactivate")->label,
              u"Deactivate Agent profile");
    EXPECT_EQ(tile(visible(UserType::business), "insurance")->route, u"/BusinessClaimsPage");
}

TEST_F(MoreCatalogueTest, ATileOrTabWhosePageIsNotInTheRouteTableIsNotOffered)
{
    RouteTable fewer;
    // Without the app lock and devices pages the security group has nothing left to offer and
    // disappears as a whole. Without the support page only quick_support goes, leaving four of the
    // admin's five quick links.
    addPages(fewer, {"/AppLockPage", "/AdminSupportPage", "/DevicesPage"});
    const std::vector<MoreGroupSpec> groups =
        visibleMoreGroups(&m_stand.root.window, {}, false, UserType::admin, fewer, MoreTileLayout{});
    EXPECT_FALSE(ids(groups).contains("security"));
    EXPECT_EQ(tileIds(groups, "quick_links"),
              (QStringList{"quick_dashboard", "quick_home", "quick_history", "quick_profile"}));
}

TEST_F(MoreCatalogueTest, ThePublishedLayoutOrdersGroupsAndTilesAndIgnoresWhatItCannotRead)
{
    const auto parsed = [](const char *json) {
        return MoreTileLayout::fromJson(ordered_json::parse(json));
    };
    // Naming a single tile is enough to move it: legal comes ahead of safety, which otherwise
    // opens the about group.
    EXPECT_EQ(tileIds(visible(UserType::customer, false, parsed(R"({"tileOrder":{"about":["legal"]}})")),
                      "about")
                  .first(),
              u"legal");
    // Mixes usable entries with unusable ones: numbers, an unknown group, a repeated group, and a
    // string where a list of tiles belongs. The bad entries are skipped one by one and do not
    // invalidate the rest of the layout.
    const std::vector<MoreGroupSpec> some = visible(
        UserType::customer, false,
        parsed(R"({"groupOrder":["about", 3, "nowhere", "tools", "about"],
                   "tileOrder":{"tools":["ai_integrations", 7, "calculator"], "help": "x"}})"));
    // For a repeated name the last position counts: about is listed first and again after tools,
    // so the order is tools, about. Groups that are not listed follow in their usual order,
    // starting with quick_links.
    EXPECT_EQ(ids(some).mid(0, 3), (QStringList{"tools", "about", "quick_links"}));
    EXPECT_EQ(tileIds(some, "tools"), (QStringList{"ai_integrations", "calculator"}));
    // The order given for help is a string, not a list, so the group keeps its own order.
    EXPECT_EQ(tileIds(some, "help").first(), u"faq");

    // Without a layout of its own, the cached configuration's applies.
    publish(R"({"moreTileLayout": {"groupOrder": ["actions"]}, "survey": {"url": "ftp://x/s"}})");
    // The std::nullopt here is what selects the cached layout; the helper's default would have
    // hidden it behind an empty one.
    const std::vector<MoreGroupSpec> cached = visible(UserType::customer, false, std::nullopt);
    EXPECT_EQ(ids(cached).first(), u"actions");
    // The same configuration carries an ftp survey address, which yields no tile, while its layout
    // still applies.
    EXPECT_EQ(tile(cached, "survey"), nullptr);
}

TEST_F(MoreCatalogueTest, TheSurveyTileTakesOnlyAWebAddress)
{
    // Only http and https addresses produce a tile; other schemes and an empty address do not,
    // even with a title. The javascript entry needs the longer raw string delimiter because its
    // text contains a closing parenthesis followed by a quote, which would otherwise end the
    // literal early.
    const std::pair<const char *, bool> cases[] = {
        {R"({"survey": {"url": "ftp://x/s", "title": "Tell us"}})", false},
        {R"({"survey": {"url": "file:///etc/passwd"}})", false},
        {R"x({"survey": {"url": "javascript:alert(1)"}})x", false},
        {R"({"survey": {"url": ""}})", false},
        {R"({"survey": {"url": "https://forms.test/s", "title": "Tell us"}})", true},
        {R"({"survey": {"url": "http://forms.test/s"}})", true},
    };
    for (const auto &[config, shown] : cases) {
        SCOPED_TRACE(config);
        publish(config);
        const MoreTileSpec *survey = tile(visible(UserType::customer), "survey");
        EXPECT_EQ(survey != nullptr, shown);
    }
    // Relies on the last case of the loop still being published: it has an accepted address and no
    // title, so the default label appears. A case added after it would change what is checked
    // here.
    EXPECT_EQ(tile(visible(UserType::customer), "survey")->label, u"Take our survey");
    publish(R"({"survey": {"url": "https://forms.test/s", "title": "Tell us"}})");
    EXPECT_EQ(tile(visible(UserType::customer), "survey")->label, u"Tell us");
}

TEST_F(MoreCatalogueTest, RoleCaptions)
{
    const QWidget *c = &m_stand.root.window;
    EXPECT_EQ(moreRolesLabel(c, std::nullopt), u"Everyone");
    // Names are joined in the order given. The captions differ from the enum names: member reads
    // as Delivery agent and business as Merchant.
    EXPECT_EQ(moreRolesLabel(c, std::vector{UserType::customer, UserType::member, UserType::admin}),
              u"Customer, Delivery agent, Admin");
    EXPECT_EQ(moreRoleLabel(c, UserType::business), u"Merchant");
}

}  // namespace
}  // namespace vorna::test
