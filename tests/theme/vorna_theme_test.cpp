/*
 * Pins the colour sets that buildVornaTheme derives from a palette key, a contrast switch and a
 * brightness, and how such sets are cached, copied, blended and found from a widget. The checks
 * build on each other: fixed hex values tie down the builder, the cache is compared with the
 * builder, and the widget lookup is compared with the cache. Many loops walk VornaTheme::fields(),
 * which pairs a colour's name with its pointer to member, so a colour left out of that list would
 * escape them. The order test therefore checks the list by name and the struct by size.
 */
#include "color_printing.h"

#include "core/bloc/provider.h"
#include "core/theme/app_theme.h"
#include "core/theme/color_math.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_palette_seed.h"
#include "core/theme/vorna_theme.h"
#include "core/theme/vorna_theme_builder.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using vorna::hexColor;
using vorna::VornaTheme;

using ColorField = QColor VornaTheme::*;

// One expected colour for one combination of switches. The pointer to member lets a single loop
// read whichever colour the row names, and the name is kept only for the failure message.
struct DerivedCase
{
    const char *palette;
    bool dark;
    bool highContrast;
    const char *fieldName;
    ColorField field;
    QString expected;
};

// Expands to two initialisers, so FIELD(accent) becomes "accent", &VornaTheme::accent. They fill
// fieldName and field, which must therefore stay next to each other and in that order in
// DerivedCase.
#define FIELD(name) #name, &VornaTheme::name

TEST(BuildVornaThemeTest, DerivedColours)
{
    // Several rows can be followed by hand. The light primaryStrong #683837 is 78 % of #854847
    // over black: 133 × 0.78 = 103.7, or 0x68. The dark primaryTint #37282C is the 30 % mix of the
    // same primary over #161A20. The accentDeep #CCAD69 matches 85 % of the readable accent
    // #F0CC7B (204 × 0.85 = 173.4, or 0xAD in green), whereas the raw #F0CA77 would give 0xAC
    // there.
    const std::vector<DerivedCase> cases{
        {"maroon", false, false, FIELD(primary), "#854847"},
        {"maroon", false, false, FIELD(accent), "#F0CC7B"},
        {"maroon", false, false, FIELD(primaryStrong), "#683837"},
        {"maroon", false, false, FIELD(primaryDeep), "#492827"},
        {"maroon", false, false, FIELD(onAccent), "#4D2A29"},
        {"maroon", false, false, FIELD(accentDeep), "#CCAD69"},
        {"maroon", false, false, FIELD(primaryTint), "#F5F0F0"},
        {"maroon", false, false, FIELD(primaryTintStrong), "#EBE2E2"},
        {"maroon", false, false, FIELD(onPrimaryTint), "#492827"},
        {"maroon", false, false, FIELD(accentTint), "#FDF9EF"},
        {"maroon", false, false, FIELD(onAccentTint), "#847044"},
        {"maroon", false, false, FIELD(primaryOnSurface), "#854847"},
        {"maroon", false, false, FIELD(surface), "#FFFFFF"},
        {"maroon", false, false, FIELD(border), "#F4F1F0"},
        {"maroon", false, false, FIELD(scrim), "#344054"},
        {"maroon", false, false, FIELD(danger), "#CA2F4D"},
        {"maroon", true, false, FIELD(primaryTint), "#37282C"},
        {"maroon", true, false, FIELD(primaryTintStrong), "#452D30"},
        {"maroon", true, false, FIELD(onPrimaryTint), "#BC9A9A"},
        {"maroon", true, false, FIELD(accentTint), "#464134"},
        {"maroon", true, false, FIELD(onAccentTint), "#F3D38F"},
        {"maroon", true, false, FIELD(primaryOnSurface), "#BC9A9A"},
        {"maroon", true, false, FIELD(dangerTint), "#3F1F2A"},
        {"maroon", true, false, FIELD(surface), "#1C2027"},
        {"maroon", true, false, FIELD(textMuted), "#89919D"},
        {"maroon", true, false, FIELD(scrim), "#11151A"},
        {"teal", false, false, FIELD(accent), "#F8D7CF"},
        {"blue", true, false, FIELD(accent), "#F0CA77"},
        {"blue", false, false, FIELD(primary), "#1E3A5F"},
        {"teal", true, true, FIELD(textPrimary), "#FFFFFF"},
        {"forest", true, true, FIELD(accent), "#E5C482"},
        {"plum", false, true, FIELD(textPrimary), "#101828"},
    };
    for (const DerivedCase &c : cases) {
        // The builder takes high contrast before dark, while the rows list dark first. Both are
        // bool, so a swapped pair would compile and quietly build another theme.
        const VornaTheme theme = vorna::buildVornaTheme(c.palette, c.highContrast, c.dark);
        EXPECT_EQ(hexOf(theme.*c.field), c.expected)
            << c.palette << (c.dark ? " dark " : " light ") << (c.highContrast ? "hc " : "")
            << c.fieldName;
    }
}

TEST(BuildVornaThemeTest, BrandShadesDoNotDependOnBrightness)
{
    // These six must be the same in light and dark. Tints, inks and surfaces are absent because
    // they depend on the ground they sit on; the maroon primaryTint, for example, is #F5F0F0 in
    // light and #37282C in dark.
    const std::vector<ColorField> shared{&VornaTheme::primary,       &VornaTheme::accent,
                                         &VornaTheme::primaryStrong, &VornaTheme::primaryDeep,
                                         &VornaTheme::onAccent,      &VornaTheme::accentDeep};
    for (const vorna::VornaPaletteSeed &seed : vorna::vornaPalettes()) {
        const VornaTheme light = vorna::buildVornaTheme(seed.key, false, false);
        const VornaTheme dark = vorna::buildVornaTheme(seed.key, false, true);
        for (const ColorField field : shared)
            EXPECT_EQ(light.*field, dark.*field) << seed.key.toStdString();
        // Without high contrast the seed's primary is used untouched. That does not hold with high
        // contrast, where the primary may move to carry white text.
        EXPECT_EQ(light.primary, seed.primary) << seed.key.toStdString();
    }
}

TEST(BuildVornaThemeTest, HighContrastStrengthensTextBordersAndInksAndNothingElse)
{
    // The borders take their fixed strong values; the texts theirs as far as they reach 7:1 on
    // card and page; the brand, the label on the accent, the solid danger under white and the
    // inks drawn on a ground of the set move until they reach 7:1 there. Every other colour stays
    // as derived.
    struct Border
    {
        bool dark;
        ColorField field;
        QString expected;
    };
    // A row applies only when both the brightness and the colour match. In each brightness border
    // and divider share one value, and borderStrong stands out further.
    const std::vector<Border> borders{
        {false, &VornaTheme::borderStrong, "#667085"}, {false, &VornaTheme::border, "#D0D5DD"},
        {false, &VornaTheme::divider, "#D0D5DD"},      {true, &VornaTheme::borderStrong, "#6B7280"},
        {true, &VornaTheme::border, "#3F4550"},        {true, &VornaTheme::divider, "#3F4550"},
    };
    // True only if the ink reaches 7:1 on every ground given, so the worst ground decides. An ink
    // with several grounds, such as danger with three, has to satisfy all of them at once.
    const auto reaches = [](const QColor &ink, std::initializer_list<QColor> grounds) {
        for (const QColor &ground : grounds) {
            if (vorna::detail::contrast(vorna::detail::Rgb::of(ink),
                                        vorna::detail::Rgb::of(ground)) < 7.0)
                return false;
        }
        return true;
    };
    for (const vorna::VornaPaletteSeed &seed : vorna::vornaPalettes()) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(seed.key.toStdString() + (dark ? " dark" : " light"));
            const VornaTheme normal = vorna::buildVornaTheme(seed.key, false, dark);
            const VornaTheme strong = vorna::buildVornaTheme(seed.key, true, dark);
            // The primary text is a fixed value for each brightness, the same for all palettes,
            // unlike the inks below, which are only held to a ratio.
            EXPECT_EQ(hexOf(strong.textPrimary), dark ? "#FFFFFF" : "#101828");
            for (const ColorField text : {&VornaTheme::textPrimary, &VornaTheme::textSecondary,
                                          &VornaTheme::textTertiary, &VornaTheme::textMuted})
                EXPECT_TRUE(reaches(strong.*text, {strong.surface, strong.surfaceMuted}));
            // Here the ground is what moves: white is fixed, so the primary itself has to change
            // until white reads on it. The same goes for dangerSolid further down.
            EXPECT_TRUE(reaches(vorna::VornaColors::white, {strong.primary}));
            EXPECT_TRUE(reaches(strong.primaryOnSurface, {strong.surface, strong.surfaceMuted}));
            EXPECT_TRUE(reaches(strong.onPrimaryTint, {strong.primaryTint}));
            EXPECT_TRUE(reaches(strong.onAccentTint, {strong.accentTint}));
            EXPECT_TRUE(
                reaches(strong.danger, {strong.surface, strong.surfaceMuted, strong.dangerTint}));
            EXPECT_TRUE(reaches(strong.onAccent, {strong.accent}));
            EXPECT_TRUE(reaches(vorna::VornaColors::white, {strong.dangerSolid}));
            // Colours that high contrast may change. They are held to the ratios above and left
            // out of the comparison with the normal theme; a colour that starts to move in the
            // builder has to be added here along with a ratio check of its own.
            const std::vector<ColorField> moved{
                &VornaTheme::textPrimary,   &VornaTheme::textSecondary,
                &VornaTheme::textTertiary,  &VornaTheme::textMuted,
                &VornaTheme::primary,       &VornaTheme::primaryOnSurface,
                &VornaTheme::onPrimaryTint, &VornaTheme::onAccentTint,
                &VornaTheme::danger,        &VornaTheme::onAccent,
                &VornaTheme::dangerSolid};
            // Sorts each colour into one of three groups: borders must have their exact value,
            // moved colours were checked above, and the rest must equal the normal theme. So
            // primaryStrong and primaryDeep have to keep their normal values even where the
            // primary has moved.
            for (const VornaTheme::Field &field : VornaTheme::fields()) {
                const auto border =
                    std::find_if(borders.begin(), borders.end(), [&](const Border &b) {
                        return b.dark == dark && b.field == field.color;
                    });
                if (border != borders.end()) {
                    EXPECT_EQ(hexOf(strong.*field.color), border->expected) << field.name;
                } else if (std::find(moved.begin(), moved.end(), field.color) == moved.end()) {
                    EXPECT_EQ(strong.*field.color, normal.*field.color) << field.name;
                }
            }
            // The theme carries the ratios it was built for, so code that derives further colours
            // can read them from it.
            EXPECT_EQ(strong.textContrast, 7.0);
            EXPECT_EQ(strong.markContrast, 4.5);
        }
    }
}

TEST(VornaThemeTest, TwentyEightColoursInTheirFixedOrder)
{
    // The order is part of the check, so a new colour must be added here at the same place as in
    // fields(). The size check after it catches a member that was added to the struct but not to
    // this list, since each colour adds one QColor to the total.
    const std::vector<std::string> expected{
        "primary",       "accent",
        "primaryStrong", "primaryDeep",
        "onAccent",      "accentDeep",
        "primaryTint",   "primaryTintStrong",
        "onPrimaryTint", "accentTint",
        "onAccentTint",  "surface",
        "textPrimary",   "textSecondary",
        "textTertiary",  "textMuted",
        "borderStrong",  "border",
        "divider",       "surfaceMuted",
        "surfaceSubtle", "primaryOnSurface",
        "dangerTint",    "danger",
        "dangerSolid",   "scrim",
        "skeletonBase",  "skeletonHighlight",
    };
    std::vector<std::string> names;
    for (const VornaTheme::Field &field : VornaTheme::fields())
        names.emplace_back(field.name);
    EXPECT_EQ(names, expected);
    // The colours and the two contrast ratios, nothing more.
    EXPECT_EQ(sizeof(VornaTheme), expected.size() * sizeof(QColor) + 2 * sizeof(double));
}

TEST(VornaThemeForTest, CachesOneSharedSetPerKey)
{
    const VornaTheme &tealDark = vorna::vornaThemeFor("teal", false, true);
    // Comparing addresses shows that the second call returns the stored set; equal values alone
    // would also pass if it were built anew.
    EXPECT_EQ(&vorna::vornaThemeFor("teal", false, true), &tealDark);
    EXPECT_EQ(tealDark, vorna::buildVornaTheme("teal", false, true));

    const VornaTheme &tealDarkHc = vorna::vornaThemeFor("teal", true, true);
    EXPECT_NE(&tealDarkHc, &tealDark);
    EXPECT_EQ(hexOf(tealDarkHc.textPrimary), "#FFFFFF");
    EXPECT_EQ(&vorna::vornaThemeFor("teal", true, true), &tealDarkHc);

    // Together with the high-contrast case above, these two show that all three arguments belong
    // to the cache key: each differs from tealDark in just one of them.
    EXPECT_NE(&vorna::vornaThemeFor("teal", false, false), &tealDark);
    EXPECT_NE(&vorna::vornaThemeFor("forest", false, true), &tealDark);
}

TEST(VornaThemeForTest, UnknownKeysGiveMaroonCachedUnderTheKeyAsGiven)
{
    const VornaTheme maroon = vorna::buildVornaTheme("maroon", false, false);
    // Wrong case, a null string and an unknown name all take the fallback.
    for (const QString &key : {QString("Forest"), QString(), QString("ocean")}) {
        const VornaTheme &theme = vorna::vornaThemeFor(key, false, false);
        EXPECT_EQ(theme, maroon) << key.toStdString();
        EXPECT_EQ(&vorna::vornaThemeFor(key, false, false), &theme);
        // The set equals maroon's by value but is a separate entry, because the key is stored as
        // passed and not replaced by "maroon" first. Code must compare themes by value, not by
        // address, to see whether two keys look the same.
        EXPECT_NE(&theme, &vorna::vornaThemeFor("maroon", false, false));
    }
    // The fallback replaces only the palette; high contrast and brightness still apply.
    EXPECT_EQ(vorna::vornaThemeFor("ocean", true, true),
              vorna::buildVornaTheme("maroon", true, true));
}

TEST(VornaThemeTest, CopyWithReplacesOnlyTheNamedColours)
{
    const VornaTheme base = vorna::buildVornaTheme("indigo", false, false);
    // Colours not named in the braces stay unset and keep the base's value. The two chosen here
    // are the first and the last of the list, and designated initialisers have to follow the order
    // of declaration.
    const VornaTheme changed =
        base.copyWith({.primary = hexColor(0x010203), .skeletonHighlight = hexColor(0x040506)});
    for (const VornaTheme::Field &field : VornaTheme::fields()) {
        if (field.color == &VornaTheme::primary)
            EXPECT_EQ(hexOf(changed.primary), "#010203");
        else if (field.color == &VornaTheme::skeletonHighlight)
            EXPECT_EQ(hexOf(changed.skeletonHighlight), "#040506");
        else
            EXPECT_EQ(changed.*field.color, base.*field.color) << field.name;
    }
    EXPECT_EQ(base.copyWith({}), base);
}

TEST(VornaThemeTest, LerpBlendsEveryChannelWithAlpha)
{
    const VornaTheme a = vorna::buildVornaTheme("plum", false, false);
    VornaTheme b = vorna::buildVornaTheme("golden", false, true);
    // With alpha 0 at this end, a blend that ignored alpha or forced it to opaque would fail
    // below.
    b.scrim = QColor(0x11, 0x15, 0x1A, 0);  // a see-through end

    // Without a second theme the blend returns the first one unchanged, whatever the fraction.
    EXPECT_EQ(a.lerp(nullptr, 0.5), a);
    EXPECT_EQ(a.lerp(&b, 0), a);
    // Both ends must be exact and not merely close, since a finished change is compared with its
    // target by equality.
    EXPECT_EQ(a.lerp(&b, 1), b);

    const VornaTheme mid = a.lerp(&b, 0.5);
    for (const VornaTheme::Field &field : VornaTheme::fields()) {
        const QColor &x = a.*field.color;
        const QColor &y = b.*field.color;
        const QColor &m = mid.*field.color;
        // QColor stores a channel in 16 bits, so rounding can shift it by about 1 / 65535, or
        // 0.000015. The tolerance allows that but not an error of one 8-bit step, which is about
        // 0.004.
        EXPECT_NEAR(m.redF(), (x.redF() + y.redF()) / 2, 1e-4) << field.name;
        EXPECT_NEAR(m.greenF(), (x.greenF() + y.greenF()) / 2, 1e-4) << field.name;
        EXPECT_NEAR(m.blueF(), (x.blueF() + y.blueF()) / 2, 1e-4) << field.name;
        EXPECT_NEAR(m.alphaF(), (x.alphaF() + y.alphaF()) / 2, 1e-4) << field.name;
    }
    EXPECT_NEAR(mid.scrim.alphaF(), 0.5, 1e-4);
}

TEST(VornaThemeOfTest, ReadsTheNearestThemeOrTheConstantFallback)
{
    const VornaTheme &fallback = VornaTheme::fallback();
    // The fallback is a fixed set of its own and not the built maroon theme: its primaryStrong is
    // #1D0F0F where maroon's is #683837, and its accent is the raw #F0CA77 where the built one is
    // #F0CC7B.
    EXPECT_EQ(hexOf(fallback.primaryStrong), "#1D0F0F");
    EXPECT_EQ(hexOf(fallback.accent), "#F0CA77");
    EXPECT_NE(fallback, vorna::buildVornaTheme("maroon", false, false));

    // The parent is declared first so that it is destroyed last. A QWidget deletes the children it
    // still has, which must not happen to objects on the stack.
    QWidget root;
    QWidget page(&root);
    QWidget label(&page);
    EXPECT_EQ(&VornaTheme::of(&label), &fallback);  // outside any themed subtree
    EXPECT_EQ(&VornaTheme::of(nullptr), &fallback);

    vorna::AppThemeData plain = vorna::AppTheme::light();  // a theme without the extension
    vorna::ProviderScope::of(&root).provide(&plain);
    // A theme that lacks the extension gives the fallback too, so callers get a usable reference
    // either way.
    EXPECT_EQ(&VornaTheme::of(&label), &fallback);

    vorna::AppThemeData teal = vorna::AppTheme::themeForLight("teal");
    // Providing again on the same widget replaces the earlier theme for everything below it.
    vorna::ProviderScope::of(&root).provide(&teal);
    EXPECT_EQ(VornaTheme::of(&label), vorna::vornaThemeFor("teal", false, false));

    vorna::AppThemeData blueDark = vorna::AppTheme::themeForDark("blue");
    vorna::ProviderScope::of(&page).provide(&blueDark);
    // The label now sees the page's theme because the page is the nearer ancestor.
    EXPECT_EQ(VornaTheme::of(&label), vorna::vornaThemeFor("blue", false, true));
    // The lookup starts at the widget itself and goes upwards only, so the theme given to the page
    // does not reach the root.
    EXPECT_EQ(VornaTheme::of(&root), vorna::vornaThemeFor("teal", false, false));
}

#undef FIELD

}  // namespace
