/*
 * Pins the palette seeds and the colour arithmetic under the themes. The lookup tests fix which
 * seed a key gives, and the accent tests then feed each seed's primary and accent through
 * readableAccent and check the result with contrast and mix. Those two helpers have tests of their
 * own against fixed numbers, so a fault in them shows up there as well as in the accent table.
 * Colours are compared as hex strings where a literal is expected.
 */
#include "color_printing.h"

#include "core/theme/color_math.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_palette_seed.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using vorna::hexColor;
using vorna::detail::Rgb;

TEST(VornaPalettesTest, KeysAndLabelsInTheAppearancePageOrder)
{
    const std::vector<std::pair<QString, QString>> expected{
        {"maroon", "Maroon & Gold"}, {"forest", "Forest & Brass"}, {"indigo", "Indigo & Amber"},
        {"teal", "Teal & Coral"},    {"plum", "Plum & Rose"},      {"golden", "Cylinder Gold"},
        {"red", "Cylinder Red"},     {"blue", "Cylinder Blue"},
    };
    const auto palettes = vorna::vornaPalettes();
    // The loop indexes both lists by the expected size, so a shorter palette list has to stop the
    // test here.
    ASSERT_EQ(palettes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(palettes[i].key, expected[i].first);
        EXPECT_EQ(palettes[i].label, expected[i].second);
    }
}

TEST(VornaPalettesTest, LookUpIsExactWithMaroonForAnythingElse)
{
    // Matching is case-sensitive and trims nothing: "Forest" and "teal " both fall back to maroon,
    // as does the empty key.
    const std::vector<std::pair<QString, QString>> cases{
        {"forest", "forest"}, {"blue", "blue"},    {"Forest", "maroon"}, {"", "maroon"},
        {"teal ", "maroon"},  {"ocean", "maroon"}, {"maroon", "maroon"},
    };
    for (const auto &[key, expected] : cases)
        EXPECT_EQ(vorna::vornaPaletteByKey(key).key, expected) << key.toStdString();
}

// The accent each palette paints on its primary: raw when it already reads at 4.5 : 1,
// otherwise the first mix towards white (from 99 % accent down) that does.
TEST(ReadableAccentTest, EveryPaletteGetsItsReadableAccent)
{
    struct Case
    {
        const char *key;
        QString accent;
        std::optional<int> mixPercent;  // none: the raw accent is kept
    };
    const std::vector<Case> cases{
        {"maroon", "#F0CC7B", 97},        {"forest", "#E5C482", 69},
        {"indigo", "#ECB85C", 83},        {"teal", "#F8D7CF", 32},
        {"plum", "#E4B0B9", 88},          {"golden", "#F2C14E", std::nullopt},
        {"red", "#F0CA77", std::nullopt}, {"blue", "#F0CA77", std::nullopt},
    };
    const Rgb white{1, 1, 1};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const vorna::VornaPaletteSeed &seed = vorna::vornaPaletteByKey(QString::fromLatin1(c.key));
        const Rgb primary = Rgb::of(seed.primary);
        const Rgb raw = Rgb::of(seed.accent);
        const Rgb readable = vorna::detail::readableAccent(raw, primary);
        EXPECT_EQ(hexOf(readable.toColor()), c.accent);
        EXPECT_GE(vorna::detail::contrast(readable, primary), 4.5);
        // An accent that already passes must come back unchanged, not as a 100 % mix that might
        // round differently.
        if (!c.mixPercent) {
            EXPECT_EQ(readable.toColor(), seed.accent);
            continue;
        }
        EXPECT_LT(vorna::detail::contrast(raw, primary), 4.5);
        // The percentage is the accent's share, so teal at 32 is 32 % accent and 68 % white.
        EXPECT_EQ(readable.toColor(), vorna::detail::mix(raw, white, *c.mixPercent).toColor());
        // The search takes the first step that reads, not any later one.
        EXPECT_LT(
            vorna::detail::contrast(vorna::detail::mix(raw, white, *c.mixPercent + 1), primary),
            4.5);
    }
}

TEST(ReadableAccentTest, WhiteWhenNoMixReadsOnThePrimary)
{
    // White itself reads at only 4.48 : 1 on this gray, so every step fails.
    const Rgb primary = Rgb::of(hexColor(0x777777));
    // The fallback is plain white even though it misses 4.5 as well, so callers cannot count on
    // that ratio for every primary.
    const Rgb accent = Rgb::of(hexColor(0x808080));
    EXPECT_EQ(hexOf(vorna::detail::readableAccent(accent, primary).toColor()), "#FFFFFF");
}

TEST(ContrastTest, WcagRatios)
{
    struct Case
    {
        QColor a;
        QColor b;
        double ratio;
    };
    // Swapping the two colours gives the same ratio. Black and white give 1.05 / 0.05 = 21, and a
    // colour on itself gives 1.
    const std::vector<Case> cases{
        {hexColor(0x000000), hexColor(0xFFFFFF), 21.0},
        {hexColor(0xFFFFFF), hexColor(0x000000), 21.0},
        {hexColor(0x854847), hexColor(0x854847), 1.0},
        {hexColor(0xF0CA77), hexColor(0x854847), 4.45},  // maroon's raw accent falls short
        {hexColor(0xF2C14E), hexColor(0x6B4A1E), 4.77},
        {hexColor(0xF0CA77), hexColor(0x9E2B25), 4.75},
        {hexColor(0xF0CA77), hexColor(0x1E3A5F), 7.35},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(vorna::detail::contrast(Rgb::of(c.a), Rgb::of(c.b)), c.ratio, 0.005)
            << hexOf(c.a).toStdString() << " on " << hexOf(c.b).toStdString();
    }
}

TEST(MixTest, ShareIsClampedAndResultOpaque)
{
    const Rgb x = Rgb::of(hexColor(0x854847));
    const Rgb y = Rgb::of(hexColor(0x161A20));
    struct Case
    {
        double percent;
        QString expected;
    };
    // Shares outside 0 to 100 behave like the nearer end. At 30 the red channel is 0.3 × 133 + 0.7
    // × 22 = 55.3, which rounds to 55, or 0x37.
    const std::vector<Case> cases{
        {150, "#854847"}, {100, "#854847"}, {-5, "#161A20"}, {0, "#161A20"}, {30, "#37282C"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hexOf(vorna::detail::mix(x, y, c.percent).toColor()), c.expected) << c.percent;

    EXPECT_EQ(hexOf(vorna::detail::mix(x, Rgb::of(hexColor(0x000000)), 78).toColor()), "#683837");
    // An alpha of 10 on both inputs must not survive the mix.
    const Rgb seeThrough = Rgb::of(QColor(0x85, 0x48, 0x47, 10));
    EXPECT_EQ(vorna::detail::mix(seeThrough, seeThrough, 50).toColor().alpha(), 255);
}

}  // namespace
