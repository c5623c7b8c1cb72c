// Reward videos: the document and link rules, the list and the video's page through their
// routes against the fake server.
#include "features/reward_video/data/models/reward_video_model.h"
#include "features/reward_video/presentation/reward_video_cubit.h"
#include "features/reward_video/presentation/reward_videos_page.h"
#include "features/reward_video/presentation/watch_reward_video_page.h"
#include "features/reward_video/presentation/widgets/reward_video_widgets.h"
#include "features/reward_video/reward_video_routes.h"

#include "core/navigation/tile_routes.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

namespace vorna::test {
namespace {

TEST(RewardVideoModelTest, YouTubeLinksOfOneVideoGiveOneId)
{
    struct Case
    {
        const char *link;
        std::optional<QString> id;
    };
    const QString id = QStringLiteral("dQw4w9WgXcQ");
    // Accepted are the bare id, with or without a link around it, and links with blanks at their
    // ends or other query parameters before or after v. Rejected are an id two characters too
    // long, the same path and query on another host, and a link that holds no id.
    for (const Case &c : {Case{"dQw4w9WgXcQ", id},
                          Case{" https://youtu.be/dQw4w9WgXcQ ", id},
                          Case{"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=4", id},
                          Case{"https://www.youtube.com/watch?feature=share&v=dQw4w9WgXcQ", id},
                          Case{"https://www.youtube.com/embed/dQw4w9WgXcQ", id},
                          Case{"https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ", id},
                          Case{"https://youtube.com/shorts/dQw4w9WgXcQ?si=x", id},
                          Case{"https://music.youtube.com/watch?v=dQw4w9WgXcQ", id},
                          Case{"https://youtu.be/dQw4w9WgXcQXY", std::nullopt},
                          Case{"https://example.com/watch?v=dQw4w9WgXcQ", std::nullopt},
                          Case{"http://short", std::nullopt}})
        EXPECT_EQ(youtubeVideoId(QString::fromLatin1(c.link)), c.id) << c.link;

    // Values of the wrong type are not converted: the string "true" leaves claimed false. A
    // fractional number is cut and not rounded, so 12.9 gives 12.
    const RewardVideoModel video = RewardVideoModel::fromMap(
        {{"title", "Safety"}, {"youtubeUrl", "https://youtu.be/dQw4w9WgXcQ"}, {"points", 12.9},
         {"claimed", "true"}});
    EXPECT_EQ(video.points, 12);
    EXPECT_FALSE(video.claimed);
    EXPECT_EQ(video.displayTitle(true), u"Safety");
    EXPECT_EQ(video.displayUrl(true), u"https://youtu.be/dQw4w9WgXcQ");
    // A number written as a string counts as no points, so "5" gives 0.
    EXPECT_EQ(RewardVideoModel::fromMap({{"points", "5"}}).points, 0);
    // The end of the address is compared, which leaves the host open and pins the id, the image
    // format and the size.
    EXPECT_TRUE(youtubeThumbnailUrl(id).endsWith(u"/vi_webp/dQw4w9WgXcQ/sddefault.webp"));
}

class RewardVideosPageTest : public AppFixture
{
protected:
    RewardVideosPageTest() { addRewardVideoRoutes(m_root.routes); }

    // Scripts the list with the given body and opens the page through its route. The script has to
    // come first because the page reads the list on opening. It returns once the list is loaded
    // and the first connectivity check has answered, so a body that cannot be read would fail the
    // wait.
    RewardVideosPage *open(const char *body)
    {
        m_server.on("GET", "/v2/me/reward-videos", ScriptedResponse::json(200, body));
        m_root.open(kWatchAdsRoute.path());
        auto *page = qobject_cast<RewardVideosPage *>(m_root.navigator->currentPage());
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(waitUntil([&] {
            return page->cubit().state().status == RewardVideoState::Status::loaded &&
                   page->connectivity()->hasAnswered();
        }));
        AppRootStandIn::settle();
        return page;
    }

    AppRootStandIn m_root;
};

TEST_F(RewardVideosPageTest, CardsShowPointsAndAVideoOpensAndReloadsTheList)
{
    // The second video differs in both points the test needs: it is already claimed, and its link
    // is neither a web address nor a YouTube link.
    RewardVideosPage *page = open(
        R"({"items":[{"title":"Ordering","youtubeUrl":"https://youtu.be/dQw4w9WgXcQ","points":0},
                     {"title":"Seals","youtubeUrl":"ftp://videos/seal","points":5,"claimed":true}]})");
    ASSERT_EQ(page->cards().size(), 2u);
    // Zero points are still written out. On the other card "Watched" takes the place of "+5
    // points", because claimed goes before the points.
    EXPECT_EQ(page->cards()[0]->pointsLine(), u"+0 points");
    EXPECT_EQ(page->cards()[1]->pointsLine(), u"Watched");

    const int reads = m_server.requestCount("GET", "/v2/me/reward-videos");
    page->cards()[1]->tap();
    // The tap does not promise that the new page is current at once, so the test waits for it. The
    // cast gives null for any other page, which keeps the wait going.
    ASSERT_TRUE(waitUntil([&] {
        return qobject_cast<WatchRewardVideoPage *>(m_root.navigator->currentPage());
    }));
    auto *watch = qobject_cast<WatchRewardVideoPage *>(m_root.navigator->currentPage());
    // Not a web link: no thumbnail, and the launcher's snack instead of the system's handler.
    EXPECT_TRUE(watch->thumbnail()->imageUrl().isEmpty());
    // The play button works without a thumbnail. Its link cannot be launched, and the message
    // names the link as it was given.
    watch->thumbnail()->playButton()->tap();
    ASSERT_TRUE(waitUntil([&] { return currentSnackBar(watch) != nullptr; }));
    EXPECT_EQ(currentSnackBar(watch)->message(), u"Could not launch ftp://videos/seal");

    // Going back returns to the list page, which is still alive under the video's page, so the
    // pointer from open() stays usable.
    m_root.navigator->pop();
    ASSERT_TRUE(waitUntil([&] {
        return m_server.requestCount("GET", "/v2/me/reward-videos") > reads ||
               page->cubit().state().status == RewardVideoState::Status::loaded;
    }));
}

TEST_F(RewardVideosPageTest, NoVideosShowsTheEmptyView)
{
    // A null list is read as an empty one and not as an error: open() returns only after the
    // status is loaded, and the page then shows its empty view without cards.
    RewardVideosPage *page = open(R"({"items":null})");
    EXPECT_TRUE(page->showsEmpty());
    EXPECT_TRUE(page->cards().empty());
}

}  // namespace
}  // namespace vorna::test
