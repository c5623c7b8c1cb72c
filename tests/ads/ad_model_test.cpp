// The advertisement documents, their banners and the house banners' lookup.
#include "features/ad/data/models/ad_banners.h"
#include "features/ad/data/models/ad_model.h"
#include "features/ad/data/models/house_ads.h"

#include "core/illustration/asset_bundle.h"

#include "build_tree.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Other JSON types become their text: 7 gives "7" and 2.0 gives "2.0". Null leaves a title empty.
// A target that is no object keeps its defaults, a missing or null type inside one reads as
// "none", and a document that is no object gives an empty model.
TEST(AdModelTest, ReadsEveryFieldInItsTextFormAndAnyTargetLeniently)
{
    const struct
    {
        const char *json;
        AdModel expected;
    } cases[] = {
        {R"({"_id":"a1","title":"Gas","titleNe":"ग्यास","imageUrl":"https://x/a.png",
             "imageUrlNe":"https://x/b.png","target":{"type":"url","value":"https://x"}})",
         {.id = "a1",
          .title = "Gas",
          .titleNe = QString::fromUtf8("ग्यास"),
          .imageUrl = "https://x/a.png",
          .imageUrlNe = "https://x/b.png",
          .target = {.type = "url", .value = "https://x"}}},
        {R"({})", {}},
        {R"({"_id":7,"title":null,"target":"url"})", {.id = "7"}},
        {R"({"_id":2.0,"target":{"type":null,"value":5}})",
         {.id = "2.0", .target = {.type = "none", .value = "5"}}},
        {R"({"target":{"value":"/LoyaltyPage"}})",
         {.target = {.type = "none", .value = "/LoyaltyPage"}}},
        {R"([1,2])", {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.json);
        // Compares whole models, so a field that a row does not name must have kept its default.
        EXPECT_EQ(AdModel::fromMap(ordered_json::parse(row.json)), row.expected);
    }
}

TEST(AdModelTest, NepaliFallsBackToTheEnglishPictureAndTitle)
{
    const AdModel plain{.id = "a1", .title = "Gas", .imageUrl = "https://x/a.png"};
    // Nepali is asked for but the ad has no Nepali picture, so the English one is used.
    const AdBannerItem banner = plain.toBannerModel(ImageFit::contain, true);
    EXPECT_EQ(banner,
              (AdBannerItem{.imagePath = "https://x/a.png", .id = "a1", .fit = ImageFit::contain}));
    EXPECT_EQ(plain.titleFor(true), u"Gas");

    // A copy that adds only the Nepali fields, so any difference from the results above comes from
    // them.
    AdModel nepali = plain;
    nepali.imageUrlNe = QStringLiteral("https://x/ne.png");
    nepali.titleNe = QStringLiteral("ग्यास");
    EXPECT_EQ(nepali.toBannerModel(ImageFit::cover, true).imagePath, u"https://x/ne.png");
    // With Nepali off, the Nepali picture is ignored even though it exists.
    EXPECT_EQ(nepali.toBannerModel(ImageFit::cover, false).imagePath, u"https://x/a.png");
    EXPECT_EQ(nepali.titleFor(false), u"Gas");
}

// The flag for house banners is shared by the whole process; clearing it after each test keeps one
// test's setting out of the next.
class FallbackBannersTest : public testing::Test
{
protected:
    ~FallbackBannersTest() override { setHouseAdsBundled(false); }
};

TEST_F(FallbackBannersTest, GenericFourUntilTheHouseBannersAreFoundThenThreeOfTheLanguage)
{
    // An empty list of ads is what brings in the fallback banners. The generic four have no
    // language variants, so asking for Nepali changes nothing.
    const std::vector<AdBannerItem> generic = adsToBanners({}, ImageFit::contain, true);
    ASSERT_EQ(generic.size(), 4u);
    // File names and ids count from 1: index 0 is ads1.png with the id fallback-1.
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(generic[index].imagePath,
                  QStringLiteral("asset/img/ads/ads%1.png").arg(index + 1));
        EXPECT_EQ(generic[index].id, QStringLiteral("fallback-%1").arg(index + 1));
        EXPECT_EQ(generic[index].fit, ImageFit::contain);
        EXPECT_TRUE(isFallbackAdId(generic[index].id));
    }

    // From here the lookup gives three house banners instead of four generic ones, with the
    // language as a suffix of the file name: _ne or _en.
    setHouseAdsBundled(true);
    const std::vector<AdBannerItem> house = fallbackAdBanners(ImageFit::cover, true);
    ASSERT_EQ(house.size(), 3u);
    EXPECT_EQ(house[0], (AdBannerItem{.imagePath = "asset/img/ads/house_refer_ne.png",
                                      .id = "fallback-refer",
                                      .fit = ImageFit::cover}));
    EXPECT_EQ(house[1].imagePath, u"asset/img/ads/house_loyalty_ne.png");
    EXPECT_EQ(house[2].id, u"fallback-safety");
    EXPECT_EQ(fallbackAdBanners(ImageFit::cover, false)[2].imagePath,
              u"asset/img/ads/house_safety_en.png");

    // Served ads replace the fallback banners, in the server's order.
    const std::vector<AdBannerItem> served = adsToBanners(
        {{.id = "b", .imageUrl = "https://x/b"}, {.id = "a", .imageUrl = "https://x/a"}},
        ImageFit::cover, false);
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[0].id, u"b");
    EXPECT_EQ(served[1].imagePath, u"https://x/a");
    EXPECT_FALSE(isFallbackAdId(served[0].id));
}

TEST_F(FallbackBannersTest, TheManifestDecidesWhetherTheHouseBannersShip)
{
    // The English refer picture, listed in a JSON array, is the one entry that decides. The Nepali
    // file alone, an object in place of an array, JSON that breaks off and a missing file all mean
    // that the house banners do not ship.
    const struct
    {
        const char *manifest;  // null: no manifest file
        bool bundled;
    } cases[] = {
        {R"(["asset/img/vorna.svg","asset/img/ads/house_refer_en.png"])", true},
        {R"(["asset/img/vorna.svg","asset/img/ads/house_refer_ne.png"])", false},
        {R"({"asset/img/ads/house_refer_en.png":[]})", false},
        {"[\"asset/img/ads/house_refer_en.png\"", false},
        {nullptr, false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.manifest ? row.manifest : "(none)");
        // A new directory for each row, so no manifest of an earlier row is found. It is deleted
        // at the end of the row, after detection has read it.
        QTemporaryDir bundle;
        if (row.manifest) {
            // The file object ends with this block, which closes it and flushes the text before
            // detection opens the manifest.
            QFile file(bundle.filePath(QStringLiteral("AssetManifest.json")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.manifest);
        }
        AssetBundle::setDirectory(bundle.path());
        // Starts from the opposite of the expected result, so the check passes only if detection
        // really sets the flag, to false as well as to true.
        setHouseAdsBundled(!row.bundled);
        runTask(detectBundledHouseAds());
        // Lets go of the temporary directory before it is deleted, so the bundle does not keep
        // pointing at a path that is gone.
        AssetBundle::setDirectory({});
        EXPECT_EQ(houseAdsBundled(), row.bundled);
    }
}

TEST_F(FallbackBannersTest, TheBundleShipsTheGenericFourAndNoHouseBanners)
{
    AssetBundle::setDirectory(buildTreePath(QStringLiteral("data/vorna_assets")));
    // Uses the assets of the build, so a generic picture renamed or left out of the bundle fails
    // here.
    for (const AdBannerItem &banner : fallbackAdBanners(ImageFit::cover, false)) {
        SCOPED_TRACE(banner.imagePath.toStdString());
        EXPECT_TRUE(QFile::exists(AssetBundle::path(banner.imagePath)));
    }
    // Set to true first, so the false below must come from detection and not from the default.
    setHouseAdsBundled(true);
    runTask(detectBundledHouseAds());
    AssetBundle::setDirectory({});
    EXPECT_FALSE(houseAdsBundled());
}

}  // namespace
}  // namespace vorna::test
