/*
 * Checks the text styles and the loading of the bundled fonts. One table of expected sizes,
 * weights and line boxes drives both the style checks and the digit-width check, so a style added
 * to it is covered by both. The font tests share Qt's font database, which lives as long as the
 * process: the loader returns how many files it newly registered, so the expected counts hold only
 * if nothing has loaded the bundle before them.
 */
#include "build_tree.h"
#include "core/text/cus_text_style.h"
#include "core/text/font_loader.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

using namespace vorna;

struct StyleCase
{
    const char *name;
    // A plain function pointer, so that the test can build the style with a colour of its own
    // choice.
    TextStyle (*make)(const QColor &);
    qreal size;
    int weight;
    // Whole pixels at scale 1. At scale 2 the line height must be double, so a box of 14 becomes
    // 28.
    int lineBox;
};

// The weight comes from the style and not from its name: xlSemibold and xl_1Semibold are expected
// at 700, the other semibold rows at 600.
const StyleCase kStyles[] = {
    {"xs_1Regular", xs_1Regular, 10, 400, 14},   {"xs_1Medium", xs_1Medium, 10, 500, 14},
    {"xs_1Semibold", xs_1Semibold, 10, 600, 14}, {"xsRegular", xsRegular, 12, 400, 16},
    {"xsMedium", xsMedium, 12, 500, 16},         {"xsSemibold", xsSemibold, 12, 600, 16},
    {"smRegular", smRegular, 14, 400, 20},       {"smMedium", smMedium, 14, 500, 20},
    {"smSemibold", smSemibold, 14, 600, 20},     {"mdRegular", mdRegular, 16, 400, 24},
    {"mdMedium", mdMedium, 16, 500, 24},         {"mdSemibold", mdSemibold, 16, 600, 24},
    {"lgSemibold", lgSemibold, 18, 600, 26},     {"xlSemibold", xlSemibold, 24, 700, 32},
    {"xl_1Semibold", xl_1Semibold, 32, 700, 40},
};

TEST(TextStyle, EachStyleHasItsSizeWeightAndWholePixelLineBox)
{
    const QColor color(0x12, 0x34, 0x56);
    for (const StyleCase &c : kStyles) {
        SCOPED_TRACE(c.name);
        const TextStyle style = c.make(color);
        EXPECT_EQ(style.family, QStringLiteral("oxanium"));
        EXPECT_EQ(style.size, c.size);
        EXPECT_EQ(style.weight, c.weight);
        EXPECT_DOUBLE_EQ(style.lineHeight(), c.lineBox);
        EXPECT_EQ(style.color, color);
        EXPECT_TRUE(style.fontFeatures.empty());
        EXPECT_DOUBLE_EQ(style.lineHeight(2.0), 2.0 * c.lineBox);
    }
}

TEST(TextStyle, MdRegularAndMdSemiboldDifferOnlyInWeight)
{
    TextStyle regular = mdRegular(Qt::red);
    const TextStyle semibold = mdSemibold(Qt::red);
    EXPECT_NE(regular, semibold);
    // Once the weights match, another difference that the comparison sees would still keep the two
    // apart.
    regular.weight = semibold.weight;
    EXPECT_EQ(regular, semibold);
}

TEST(TextStyle, TabularNumsAppendsTnumAndKeepsOtherFeatures)
{
    TextStyle style = smRegular(Qt::black);
    style.fontFeatures.emplace_back("smcp", 1);
    const TextStyle once = withTabularNums(style);
    // The second call appends again without looking for an existing entry, so the list grows from
    // 1 to 2 to 3.
    const TextStyle twice = withTabularNums(once);
    ASSERT_EQ(once.fontFeatures.size(), 2u);
    EXPECT_EQ(once.fontFeatures[0], FontFeature("smcp", 1));
    EXPECT_EQ(once.fontFeatures[1], FontFeature("tnum", 1));
    ASSERT_EQ(twice.fontFeatures.size(), 3u);
    EXPECT_EQ(twice.fontFeatures[2], FontFeature("tnum", 1));
    EXPECT_EQ(style.fontFeatures.size(), 1u);  // the original is unchanged
}

TEST(TextStyle, ThemedNamesMapToTheirStyles)
{
    const TextStyle style = textStyle({TextStyleName::lgSemibold, Qt::blue});
    EXPECT_EQ(style, lgSemibold(Qt::blue));
}

TEST(FontLoader, RegistersTheBundledFontsOnceAndFindsTheFamilies)
{
    const QString bundle = vorna::test::buildTreePath(QStringLiteral("data/vorna_assets"));
    // The splash's two weights first, as start-up does; then the other weights and both
    // icon fonts, each file once.
    EXPECT_EQ(loadFirstScreenTextFonts(bundle), 2);
    // The first call took 2 files, so 7 are left here. The calls after it find nothing new and
    // return 0.
    EXPECT_EQ(loadBundledFonts(bundle), 5 + 2);
    EXPECT_EQ(loadBundledFonts(bundle), 0);
    EXPECT_EQ(loadFirstScreenTextFonts(bundle), 0);
    const QStringList families = QFontDatabase::families();
    // The database lists the family as the font file spells it, while the style's own string is in
    // lower case.
    EXPECT_TRUE(families.contains(QStringLiteral("Oxanium")));
    EXPECT_TRUE(families.contains(QStringLiteral("Material Icons")));
    EXPECT_TRUE(families.contains(QStringLiteral("Material Icons Outlined")));
    const QFont font = mdSemibold(Qt::black).font();
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Oxanium"));
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_EQ(mdSemibold(Qt::black).font(2.0).pixelSize(), 32);
    // Qt turns to later families in the list for glyphs the first one lacks.
    EXPECT_TRUE(font.families().contains(QStringLiteral("Noto Sans Devanagari")));
}

// Qt 6.4 has no font-feature switch, so "tnum" relies on the app font's digits being of
// one width already, in every weight the styles use.
TEST(FontLoader, TheAppFontsDigitsAreOfOneWidth)
{
    // Loaded here too, so that the test can run by itself. The count is ignored because it is 0
    // when an earlier test has loaded the bundle.
    loadBundledFonts(vorna::test::buildTreePath(QStringLiteral("data/vorna_assets")));
    for (const StyleCase &c : kStyles) {
        SCOPED_TRACE(c.name);
        const QFontMetricsF metrics(withTabularNums(c.make(Qt::black)).font());
        for (char digit = '1'; digit <= '9'; ++digit)
            EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QChar(digit)),
                             metrics.horizontalAdvance(QChar(u'0')));
    }
}

TEST(FontLoader, AMissingBundleRegistersNothing)
{
    // A missing path gives the same 0 as a bundle that is already registered, so the count alone
    // does not tell them apart.
    EXPECT_EQ(loadBundledFonts(QStringLiteral("/nonexistent/bundle")), 0);
}

}  // namespace
