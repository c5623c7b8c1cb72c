// The advertisement carousel end to end: mounted through the root's slot on a page, its
// holder and repository on the fake platform server, swiped and tapped as a user would.
#include "features/ad/data/models/house_ads.h"
#include "features/ad/presentation/ad_cubit.h"
#include "features/ad/presentation/widgets/ad_banner.h"
#include "features/ad/presentation/widgets/ad_banner_carousel.h"

#include "core/frame/ad_carousel_slot.h"
#include "core/frame/image_builder.h"
#include "core/frame/page_dots.h"
#include "core/frame/vorna_page_view.h"
#include "core/illustration/asset_bundle.h"
#include "core/network/api_service_v2.h"
#include "core/notifications/opener_identity.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "build_tree.h"
#include "fake_platform_channel.h"
#include "run_task.h"

#include <vorna/channel_names.h>

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// A page that shows one carousel, built through the slot the root provides.
class AdHostPage final : public QWidget
{
public:
    // Hands the page itself to the builder as parent, so Qt deletes the carousel together with the
    // page. The slot has to be provided on the window before a page is built, which the fixture's
    // constructor sees to.
    AdHostPage(const AdCarouselArgs &args, QWidget *parent)
        : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        carousel = buildAdCarousel(this, args);
        column->addWidget(carousel);
        // The stretch takes the height left over on the page, so the carousel keeps the height it
        // sets itself and the height checks below measure that and not the page.
        column->addStretch(1);
    }

    // Typed as a plain widget because that is what the slot returns; mount() casts it back to
    // AdBannerCarousel. Owned by the page, so the pointer dies with it.
    QWidget *carousel;
};

// Gives each test a window with the slot, the routes, a connectivity answer and a link launcher.
// The channels, the arguments and the slot are declared before m_root and therefore outlive the
// window that uses them.
class AdBannerCarouselTest : public AppFixture
{
protected:
    // The members already exist when this body runs, so it can wire up m_root. No page is opened
    // here: a test first scripts its server answer or changes m_kind, then calls mount().
    AdBannerCarouselTest()
    {
        AssetBundle::setDirectory(buildTreePath(QStringLiteral("data/vorna_assets")));
        // Reads m_kind at every call, so a test switches the connection by assigning the member;
        // the handler need not be registered again.
        m_connection.on(QStringLiteral("check"), [this](const ordered_json &) -> ordered_json {
            return ordered_json::array({m_kind});
        });
        m_links.on(QStringLiteral("launch"), [](const ordered_json &) { return true; });
        ProviderScope::of(&m_root->window).provide(&m_slot);
        // The arguments are read when the route opens, not when it is added. That lets one route
        // serve every mount() with different arguments.
        m_root->routes.add(
            QStringLiteral("/AdHostPage"),
            [this](const RouteState &, QWidget *parent) { return new AdHostPage(m_args, parent); });
        // An empty widget will do as the target, since the tests look only at the navigator's list
        // of locations.
        m_root->routes.add(QStringLiteral("/LoyaltyPage"),
                           [](const RouteState &, QWidget *parent) { return new QWidget(parent); });
    }
    // Takes the window down first, while the channels, the slot and the bundle directory are still
    // in place, and lets queued work finish. The house banner flag and the bundle directory belong
    // to the whole process, so they are put back for the tests that follow.
    ~AdBannerCarouselTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
        setHouseAdsBundled(false);
        AssetBundle::setDirectory({});
    }

    // Has to be called before mount(), which opens the page and waits for the answer to this very
    // request.
    void serve(const QByteArray &ads)
    {
        m_server.on("GET", "/v2/ads", ScriptedResponse::json(200, ads));
    }
    // Opens the page and waits for the holder's answer.
    AdBannerCarousel *mount(AdCarouselArgs args = {.placement = "order_success", .height = 120})
    {
        // Stored before the page opens, because the route's builder picks the arguments up from
        // the member.
        m_args = std::move(args);
        m_root->open(QStringLiteral("/AdHostPage"));
        // AdHostPage has no Q_OBJECT macro, so only dynamic_cast can recognise it; the carousel
        // itself can go through qobject_cast.
        auto *page = dynamic_cast<AdHostPage *>(m_root->navigator->currentPage());
        auto *carousel = page ? qobject_cast<AdBannerCarousel *>(page->carousel) : nullptr;
        // A wrong page or a wrong carousel type gives null, which the callers stop on with
        // ASSERT_TRUE.
        if (!carousel)
            return nullptr;
        // An error ends the wait as well as a loaded answer: after a 503 the carousel still shows
        // banners, and the tests examine them.
        EXPECT_TRUE(waitUntil([carousel] {
            const AdState &state = carousel->cubit().state();
            return state.is<AdLoaded>() || state.is<AdError>();
        }));
        // Work queued by the state change runs here, before a test reads the banners or their
        // sizes.
        AppRootStandIn::settle();
        return carousel;
    }
    // Keeps the order of the pages, so the position of an id here is the index to give to banner()
    // and jumpToPage().
    QStringList bannerIds(const AdBannerCarousel *carousel) const
    {
        QStringList ids;
        for (const AdBannerItem &item : carousel->banners())
            ids << item.id;
        return ids;
    }
    // Counts the requests that have reached the fake server, whatever it answered. They are sent
    // in the background, so a test expecting one waits with waitUntil() instead of reading the
    // count once.
    int impressions(const char *id) const
    {
        return m_server.requestCount("POST", QByteArray("/v2/ads/") + id + "/impression");
    }
    int clicks(const char *id) const
    {
        return m_server.requestCount("POST", QByteArray("/v2/ads/") + id + "/click");
    }
    // Empty when no snack shows, so a missing snack fails the comparison instead of dereferencing
    // null.
    QString snack() const
    {
        SnackPanel *panel = currentSnackBar(m_root->navigator);
        return panel ? panel->message() : QString();
    }

    // Wifi by default, a kind on which the server is asked. "mobile" and "none" lead to no request
    // and so to the banners that ship.
    const char *m_kind = "wifi";
    FakePlatformChannel m_connection{QString::fromLatin1(channels::kConnectivity)};
    FakePlatformChannel m_links{QString::fromLatin1(channels::kUrlLauncher)};
    AdCarouselArgs m_args;
    AdCarouselSlot m_slot{.build = [](const AdCarouselArgs &args, QWidget *parent) -> QWidget * {
        return new AdBannerCarousel(args, parent);
    }};
    // Held by pointer so that the destructor can end the window early; declared last so that it
    // would go first in any case.
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

// Four ads whose pictures the fake server is asked for (and does not have).
QByteArray servedAds(const QUrl &server)
{
    // The pictures are addressed on the fake server too, so loading them contacts no other host.
    const std::string images = server.toString().toStdString() + "/img/";
    // One ad for each way a target can go: a web link, an in-app location, a link with an empty
    // value and a link with a scheme other than the web's. The second ad has no title but a Nepali
    // picture, the first an empty Nepali title, for the tests of labels and language.
    const ordered_json ads = {
        {"ads",
         {{{"_id", "a1"},
           {"title", "Refill day"},
           {"titleNe", ""},
           {"imageUrl", images + "1.png"},
           {"target", {{"type", "url"}, {"value", "https://vorna.test/offer"}}}},
          {{"_id", "a2"},
           {"title", ""},
           {"imageUrl", images + "2.png"},
           {"imageUrlNe", images + "2ne.png"},
           {"target", {{"type", "deeplink"}, {"value", "/LoyaltyPage"}}}},
          {{"_id", "a3"},
           {"title", "Empty link"},
           {"imageUrl", images + "3.png"},
           {"target", {{"type", "url"}, {"value", ""}}}},
          {{"_id", "a4"},
           {"title", "Local file"},
           {"imageUrl", images + "4.png"},
           {"target", {{"type", "url"}, {"value", "file:///etc/passwd"}}}}}}};
    return QByteArray::fromStdString(ads.dump());
}

TEST_F(AdBannerCarouselTest, TheBannersThatShipShowWhenNothingIsServed)
{
    // Three ways to end up without served ads: not asking, an empty list and a failing server. All
    // must give the same four banners and differ only in the number of requests.
    const struct
    {
        const char *kind;
        std::optional<ScriptedResponse> answer;
        int requests;
    } cases[] = {
        {"mobile", std::nullopt, 0},
        {"wifi", ScriptedResponse::json(200, R"({"ads":[]})"), 1},
        {"wifi", ScriptedResponse::json(503, R"({})"), 1},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.kind);
        m_kind = row.kind;
        // The rows share one placement, so an answer kept from an earlier row could replace the
        // request that this row counts.
        ApiServiceV2::clearMemoryCache();
        m_server.clearRequests();
        if (row.answer)
            m_server.on("GET", "/v2/ads", *row.answer);
        AdBannerCarousel *carousel = mount();
        ASSERT_TRUE(carousel);
        EXPECT_EQ(bannerIds(carousel),
                  (QStringList{"fallback-1", "fallback-2", "fallback-3", "fallback-4"}));
        EXPECT_EQ(carousel->dots()->count(), 4);
        // These banners carry no title, which leaves the generic label.
        EXPECT_EQ(carousel->banner(0)->accessibleName(), u"This is an advertisement");
        // Asset pictures of the bundle, 120 high with the strip of dots below.
        EXPECT_EQ(carousel->banner(0)->picture()->phase(), ImageBuilder::Phase::loaded);
        EXPECT_EQ(carousel->pageView()->height(), 120);
        EXPECT_EQ(carousel->height(), 120 + AdBannerCarousel::kDotsStrip);
        // Pressing a banner without a target shows the notice and opens nothing.
        carousel->pageView()->jumpToPage(2);
        carousel->banner(2)->accessiblePress();
        EXPECT_EQ(snack(), u"This is an advertisement");
        AppRootStandIn::settle();
        // With no background task left, the request counts below are final: an impression or a
        // click would have been sent by now.
        EXPECT_EQ(launchedRunning(), 0u);
        EXPECT_EQ(m_server.requestCount("GET", "/v2/ads"), row.requests);
        // The total equals the GETs alone, so banners that ship report neither impressions nor
        // clicks, and their pictures are not fetched from the server.
        EXPECT_EQ(m_server.requests().size(), row.requests);
        // Removes this row's page, so the next row mounts a carousel of its own.
        m_root->navigator->pop();
        AppRootStandIn::settle();
    }
}

TEST_F(AdBannerCarouselTest, SwipingRecordsAnImpressionOnEveryPageChange)
{
    serve(servedAds(m_server.baseUrl()));
    AdBannerCarousel *carousel = mount();
    ASSERT_TRUE(carousel);
    EXPECT_EQ(bannerIds(carousel), (QStringList{"a1", "a2", "a3", "a4"}));
    // The first ad is recorded on loading alone, before any page has been turned.
    ASSERT_TRUE(waitUntil([&] { return impressions("a1") == 1; }));

    // A drag of the mouse across most of the banner turns the page.
    AdBanner *first = carousel->banner(0);
    // Pressed at three quarters of the width and moved left by half of it: on a banner 400 wide,
    // from 300 to 100.
    const QPoint from(first->width() * 3 / 4, first->height() / 2);
    QTest::mousePress(first, Qt::LeftButton, {}, from);
    QTest::mouseMove(first, from - QPoint(first->width() / 2, 0));
    QTest::mouseRelease(first, Qt::LeftButton, {}, from - QPoint(first->width() / 2, 0));
    ASSERT_TRUE(waitUntil([&] { return impressions("a2") == 1; }));
    EXPECT_EQ(carousel->pageView()->currentIndex(), 1);
    EXPECT_EQ(carousel->dots()->current(), 1);
    // The swipe is no tap.
    EXPECT_EQ(clicks("a1"), 0);
    // Still the start page and the host page; a drag taken for a tap would also have followed the
    // first ad's target.
    EXPECT_EQ(m_root->navigator->locations().size(), 2);

    // Swiping back records the first ad again.
    carousel->pageView()->jumpToPage(0);
    // Impressions count showings, not distinct ads: the first goes from 1 to 2 on the way back
    // while the second stays at 1.
    ASSERT_TRUE(waitUntil([&] { return impressions("a1") == 2; }));
    EXPECT_EQ(impressions("a2"), 1);
}

TEST_F(AdBannerCarouselTest, ATapReportsTheClickAndFollowsTheTarget)
{
    serve(servedAds(m_server.baseUrl()));
    AdBannerCarousel *carousel = mount();
    ASSERT_TRUE(carousel);
    // Named after the ad's title, else the generic label.
    EXPECT_EQ(carousel->banner(0)->accessibleName(), u"Refill day");
    EXPECT_EQ(carousel->banner(1)->accessibleName(), u"This is an advertisement");

    // A click where it was pressed is a tap: the web link opens.
    AdBanner *first = carousel->banner(0);
    // Press and release at the same point, in contrast to the drag in the swiping test.
    QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
    ASSERT_TRUE(waitUntil([&] { return m_links.callCount(QStringLiteral("launch")) == 1; }));
    EXPECT_EQ(m_links.calls()[0].arguments["url"], "https://vorna.test/offer");
    ASSERT_TRUE(waitUntil([&] { return clicks("a1") == 1; }));

    // An in-app location is pushed.
    carousel->pageView()->jumpToPage(1);
    // The accessible press stands in for a tap here: it reports the click and follows the target
    // without any mouse position.
    carousel->banner(1)->accessiblePress();
    ASSERT_TRUE(waitUntil([&] { return clicks("a2") == 1; }));
    EXPECT_EQ(m_root->navigator->locations(),
              (QStringList{"/ProbePage", "/AdHostPage", "/LoyaltyPage"}));
    // Returns to the carousel, so the remaining banners are pressed on the page that is showing.
    m_root->navigator->pop();
    AppRootStandIn::settle();

    // A link without a value: the click, then the snack.
    carousel->pageView()->jumpToPage(2);
    carousel->banner(2)->accessiblePress();
    // Read straight after the press, so the notice must not wait for the server to answer the
    // click, which is awaited only on the next line.
    EXPECT_EQ(snack(), u"This is an advertisement");
    ASSERT_TRUE(waitUntil([&] { return clicks("a3") == 1; }));

    // A link that is no web page is not handed to the platform.
    carousel->pageView()->jumpToPage(3);
    carousel->banner(3)->accessiblePress();
    ASSERT_TRUE(waitUntil([&] { return clicks("a4") == 1; }));
    // Waits for the text to change, because the snack of the previous banner may still be showing.
    ASSERT_TRUE(waitUntil([&] { return snack().startsWith(u"Could not launch"); }))
        << snack().toStdString();
    // The one launch is the first ad's, so none of the later three targets reached the platform.
    EXPECT_EQ(m_links.callCount(QStringLiteral("launch")), 1u);
}

TEST_F(AdBannerCarouselTest, NepaliShowsTheNepaliPictureWhereThereIsOne)
{
    serve(servedAds(m_server.baseUrl()));
    // Switched before mounting, so the banners are built in Nepali from the start; the next test
    // switches under a mounted carousel.
    m_root->language->changeLanguage(QLocale(QLocale::Nepali, QLocale::Nepal));
    AppRootStandIn::settle();
    AdBannerCarousel *carousel = mount();
    ASSERT_TRUE(carousel);
    const QString images = m_server.baseUrl().toString() + QStringLiteral("/img/");
    // The first ad has no Nepali picture and keeps the English one.
    EXPECT_EQ(carousel->banners()[0].imagePath, images + u"1.png");
    EXPECT_EQ(carousel->banners()[1].imagePath, images + u"2ne.png");
    // An empty Nepali title falls back to the English one.
    EXPECT_EQ(carousel->banner(0)->accessibleName(), u"Refill day");
}

TEST_F(AdBannerCarouselTest, HouseBannersFoundLaterShowAtTheNextRedraw)
{
    // Without a connection no ads are asked for, so the carousel starts on the generic four.
    m_kind = "none";
    AdBannerCarousel *carousel =
        mount({.placement = "home_banner", .dealerId = "d1", .width = 600});
    ASSERT_TRUE(carousel);
    EXPECT_EQ(carousel->banners().size(), 4u);
    setHouseAdsBundled(true);
    // Setting the flag redraws nothing by itself; the language change causes the redraw that looks
    // the banners up again. It also selects the Nepali pictures.
    m_root->language->changeLanguage(QLocale(QLocale::Nepali, QLocale::Nepal));
    AppRootStandIn::settle();
    EXPECT_EQ(bannerIds(carousel),
              (QStringList{"fallback-refer", "fallback-loyalty", "fallback-safety"}));
    EXPECT_EQ(carousel->banners()[0].imagePath, u"asset/img/ads/house_refer_ne.png");
    // The window is wider than the width asked for: the banners keep to it.
    EXPECT_EQ(carousel->pageView()->width(), std::min(600, carousel->width() - 32));
}

TEST_F(AdBannerCarouselTest, WithoutAHeightItFollowsTheWindow)
{
    m_kind = "none";
    AdBannerCarousel *carousel = mount({.placement = "home_banner"});
    ASSERT_TRUE(carousel);
    // The stand-in's window is 420 wide: a phone.
    EXPECT_EQ(carousel->bannerHeight(), AdBannerCarousel::kPhoneHeight);
    // The carousel is already mounted, so the height has to follow the resize and not only the
    // size at creation.
    m_root->window.resize(1280, 720);
    AppRootStandIn::settle();
    EXPECT_EQ(carousel->bannerHeight(), AdBannerCarousel::kDefaultHeight);
    EXPECT_EQ(carousel->height(), AdBannerCarousel::kDefaultHeight + AdBannerCarousel::kDotsStrip);
}

TEST_F(AdBannerCarouselTest, AnInAppTargetOpensOnlyALinkPageTheRoleMayOpen)
{
    // Captured by reference below, so each row changes the role the identity reports without
    // providing a new one.
    NotificationAudience role = NotificationAudience::customer;
    OpenerIdentity identity{
        .current = [&role] { return role; }, .refreshIdentity = [] {}, .switchRole = [](QWidget *) {}};
    ProviderScope::of(&m_root->window).provide(&identity);
    m_root->routes.add(QStringLiteral("/FaqPage"),
                       [](const RouteState &, QWidget *parent) { return new QWidget(parent); });
    // A target needs both an in-app link page and a role that may open it. The loyalty page has a
    // route in every row yet stays shut for the merchant, a query after the path does no harm, and
    // a full web address is refused as a deeplink.
    const struct
    {
        const char *target;
        NotificationAudience role;
        bool opens;
    } cases[] = {
        {"/AdminDashboardPage", NotificationAudience::customer, false},
        {"/LoyaltyPage", NotificationAudience::customer, true},
        {"/LoyaltyPage", NotificationAudience::merchant, false},
        {"/FaqPage", NotificationAudience::merchant, true},
        {"/FaqPage?x=1", NotificationAudience::admin, true},
        {"/NoSuchPage", NotificationAudience::customer, false},
        {"https://vorna.test/FaqPage", NotificationAudience::customer, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        role = c.role;
        // The extra pair of braces around the single ad makes the value an array of one object, as
        // the server sends it.
        const ordered_json ads = {
            {"ads",
             {{{"_id", "d1"}, {"target", {{"type", "deeplink"}, {"value", c.target}}}}}}};
        serve(QByteArray::fromStdString(ads.dump()));
        // Each row serves a different ad for the same placement; a cached answer would bring back
        // the previous row's target.
        ApiServiceV2::clearMemoryCache();
        AdBannerCarousel *carousel = mount();
        ASSERT_TRUE(carousel);
        carousel->banner(0)->accessiblePress();
        AppRootStandIn::settle();
        const QStringList locations = m_root->navigator->locations();
        // Start page and host page make two; a target that opened is the third.
        EXPECT_EQ(locations.size(), c.opens ? 3 : 2) << locations.join(u' ').toStdString();
        if (!c.opens) {
            // A refused target ends in the same notice as an ad without one.
            EXPECT_EQ(snack(), u"This is an advertisement");
        }
        // Only an opened target is popped. The host page stays, and the counts above rely on the
        // next mount() starting from a fresh stack.
        if (c.opens)
            m_root->navigator->pop();
        AppRootStandIn::settle();
    }
}

TEST_F(AdBannerCarouselTest, TheKeyboardReachesAndTurnsTheBanners)
{
    serve(servedAds(m_server.baseUrl()));
    AdBannerCarousel *carousel = mount();
    ASSERT_TRUE(carousel);
    // Focus arrives as if by the Tab key, the way a keyboard user reaches the banner.
    carousel->banner(0)->setFocus(Qt::TabFocusReason);
    // The focus ring shows around the picture, which makes room for it.
    const int inset = AdBanner::kFocusInset;
    EXPECT_EQ(carousel->banner(0)->picture()->geometry(),
              carousel->banner(0)->rect().adjusted(inset, inset, -inset, -inset));
    QTest::keyClick(carousel->banner(0), Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return carousel->pageView()->currentIndex() == 1; }));
    // Focus moves along with the page. If it stayed behind, the Return below would go to a banner
    // no longer on show.
    EXPECT_TRUE(carousel->banner(1)->hasFocus());
    // The banner that lost the focus gives the ring's room back to its picture.
    EXPECT_EQ(carousel->banner(0)->picture()->geometry(), carousel->banner(0)->rect());
    // Return acts as a tap on the focused banner, here the second ad.
    QTest::keyClick(carousel->banner(1), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return clicks("a2") == 1; }));
}

}  // namespace
}  // namespace vorna::test
