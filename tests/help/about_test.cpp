// The About page and its coverage map through the route, against the fake server.
#include "features/about/about_routes.h"
#include "features/about/presentation/about_page.h"
#include "features/about/presentation/about_texts.h"
#include "features/about/presentation/widgets/about_controls.h"
#include "features/support/presentation/support_page.h"
#include "features/support/support_routes.h"
#include "features/tictactoe/tictactoe_routes.h"

#include "core/frame/vorna_card.h"
#include "core/navigation/tile_routes.h"
#include "core/widget/coverage_map/coverage_map_widget.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "core/widget/map/map_zoom_button.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QGridLayout>
#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// One rectangular area. The ring has five positions for four corners because GeoJSON closes a
// polygon by repeating its first position.
const char *kArea = R"({"items":[{"businessName":"Kalimati Gas","businessPhone":"9800000000",
    "polygon":{"type":"Polygon","coordinates":[[[85.2,27.6],[85.5,27.6],[85.5,27.8],[85.2,27.8],
    [85.2,27.6]]]}}]})";

// Registers the game and support routes beside the About routes, because tests here leave the page
// through its version line and its contact row.
class AboutTest : public AppFixture
{
protected:
    AboutTest()
    {
        addAboutRoutes(m_root.routes);
        addTicTacToeRoutes(m_root.routes);
        addSupportRoutes(m_root.routes);
    }

    // Opens the page through its route and returns it once the map has stopped loading, whether
    // the areas were read or failed. The answer for the areas must be scripted before the call,
    // since the map reads them on opening.
    AboutPage *open()
    {
        m_root.open(kAboutRoute.path());
        auto *page = qobject_cast<AboutPage *>(m_root.navigator->currentPage());
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(waitUntil([&] { return !page->coverageMap()->isLoading(); }));
        AppRootStandIn::settle();
        return page;
    }

    // As a member of the derived fixture it is destroyed before the base's server and storage, so
    // the window goes first.
    AppRootStandIn m_root;
};

TEST_F(AboutTest, TheVersionLineReadsVersionBuildAndPatch)
{
    m_server.on("GET", "/v2/coverage/areas", ScriptedResponse::json(200, kArea));
    AboutPage *page = open();
    struct Case
    {
        const char *version;
        const char *build;
        std::optional<int> patch;
        const char *line;
    };
    // Without a patch the part after the dot disappears together with its separator. With an empty
    // version and build the whole line is empty, not "Version  ()".
    for (const Case &c : {Case{"1.4.0", "37", 5, "Version 1.4.0 (37) · Patch 5"},
                          Case{"1.4.0", "37", std::nullopt, "Version 1.4.0 (37)"},
                          Case{"", "", std::nullopt, ""}}) {
        page->showVersion(c.version, c.build, c.patch);
        EXPECT_EQ(page->versionLine()->text(), QString::fromUtf8(c.line)) << c.line;
    }
    // A tap on the line is the way to the hidden game.
    page->versionLine()->tap();
    ASSERT_TRUE(waitUntil([&] { return m_root.navigator->locations().last() == kGameRoute.path(); }));
}

TEST_F(AboutTest, ContactUsOpensTheSupportThreads)
{
    m_server.on("GET", "/v2/coverage/areas", ScriptedResponse::json(200, kArea));
    m_server.on("GET", "/v2/me/support/threads", ScriptedResponse::json(200, R"({"items":[]})"));
    AboutPage *page = open();
    AboutLinkRow *contact = nullptr;
    // Rows are found by their label, so the test does not depend on their position. The pointer
    // stays null if the label changes, and the assertion after the loop then stops the test before
    // the tap.
    for (AboutLinkRow *row : page->findChildren<AboutLinkRow *>()) {
        if (row->label() == u"Contact us")
            contact = row;
    }
    ASSERT_NE(contact, nullptr);
    contact->tap();
    ASSERT_TRUE(waitUntil(
        [&] { return qobject_cast<SupportPage *>(m_root.navigator->currentPage()) != nullptr; }));
}

TEST_F(AboutTest, SocialButtonsStandThreeToARowInTheirOrder)
{
    m_server.on("GET", "/v2/coverage/areas", ScriptedResponse::json(200, kArea));
    // The links arrive with the website first, yet the buttons below must read X, then Website:
    // the order is the page's own and not that of the answer.
    m_server.on("GET", "/v2/platform-config/public",
                ScriptedResponse::json(
                    200, R"({"socialLinks":{"website":"https://vorna.com.np","x":"https://x.com/vorna"}})"));
    AboutPage *page = open();
    // open() waits for the map alone. The social links come from another request, so their buttons
    // need a wait of their own.
    ASSERT_TRUE(waitUntil([&] { return page->socialButtons().size() == 2; }));
    EXPECT_EQ(page->socialButtons()[0]->label(), u"X");
    EXPECT_EQ(page->socialButtons()[1]->label(), u"Website");
    QGridLayout *grid = page->socialGrid();
    EXPECT_EQ(grid->itemAtPosition(0, 0)->widget(), page->socialButtons()[0]);
    EXPECT_EQ(grid->itemAtPosition(0, 1)->widget(), page->socialButtons()[1]);
    // Two buttons take the first two cells of a row and leave the third empty. The equal widths
    // checked next show that neither stretches to fill the gap.
    EXPECT_EQ(grid->itemAtPosition(0, 2), nullptr);
    EXPECT_EQ(page->socialButtons()[0]->width(), page->socialButtons()[1]->width());

    // No link set: no social card.
    page->showSocialLinks(SocialLinksModel());
    // The card is removed, not just hidden: the pointer itself becomes null when a model without
    // links is shown.
    EXPECT_EQ(page->socialCard(), nullptr);
}

TEST_F(AboutTest, AFailedAreasReadWithAStoredCopyShowsOffline)
{
    // The stored copy must be in place before the page opens, because the failed read falls back
    // to it. It holds the single area of kArea, hence one item on the map.
    m_storage.setCoverageCache(QString::fromUtf8(kArea));
    m_server.on("GET", "/v2/coverage/areas", ScriptedResponse::json(500, "{}"));
    AboutPage *page = open();
    CoverageMapWidget *map = page->coverageMap();
    EXPECT_TRUE(map->fromCache());
    ASSERT_NE(map->offlineLabel(), nullptr);
    EXPECT_EQ(map->offlineLabel()->findChild<KitText *>()->text(), u"Offline");
    EXPECT_EQ(map->items().size(), 1);
    // Its own zoom buttons, 44 px, 12 px from the top right.
    EXPECT_EQ(map->zoomInButton()->size(), QSize(44, 44));
    EXPECT_EQ(map->zoomInButton()->geometry().top(), 12);
    // QRect::right() is left + width - 1, hence the extra 1. On a map 400 px wide the button's
    // right edge would be 387.
    EXPECT_EQ(map->zoomInButton()->geometry().right(), map->width() - 12 - 1);
    // The second button starts 4 px below the first: 12 + 44 + 4 = 60.
    EXPECT_EQ(map->zoomOutButton()->geometry().top(), 12 + 44 + 4);
}

TEST_F(AboutTest, ReadAreasShowNoOfflineAndAFailureWithoutCopySaysWhy)
{
    m_server.on("GET", "/v2/coverage/areas", ScriptedResponse::json(200, kArea));
    AboutPage *page = open();
    EXPECT_FALSE(page->coverageMap()->fromCache());
    EXPECT_EQ(page->coverageMap()->offlineLabel(), nullptr);

    // The first opening read the areas successfully, and that answer could still be served. The
    // page is closed, the stored copy emptied, the script changed to 500 and the memory cache
    // cleared, all before the second opening, so that the failure has nothing to fall back on.
    m_root.navigator->pop();
    AppRootStandIn::settle();
    m_storage.setCoverageCache(QString());
    m_server.on("GET", "/v2/coverage/areas", ScriptedResponse::json(500, "{}"));
    ApiServiceV2::clearMemoryCache();
    page = open();
    ASSERT_NE(page->coverageMap()->errorText(), nullptr);
    EXPECT_EQ(page->coverageMap()->errorText()->text(), u"Something went wrong. Please try again.");
}

TEST(AboutSocialKeysTest, OnlySetLinksInTheButtonsOrder)
{
    // A value of blanks counts as unset, so facebook drops out. The others follow the buttons'
    // order even though website comes first in the input.
    const SocialLinksModel links = SocialLinksModel::fromJson(
        {{"website", "w"}, {"x", "x"}, {"facebook", " "}, {"linkedin", "l"}});
    EXPECT_EQ(aboutSocialKeys(links), (QStringList{"x", "linkedin", "website"}));
}

}  // namespace
}  // namespace vorna::test
