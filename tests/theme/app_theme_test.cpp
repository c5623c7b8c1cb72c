/*
 * Checks the themes that AppTheme builds for a palette key, in light, dark and high-contrast form.
 * Expected colours are either hex text compared through hexOf or fields of the VornaTheme set that
 * vornaThemeFor returns for the same key. The first tests look at single themes, the later ones at
 * what is taken from them: switch colours, the choice within an AppThemeSet, the success colour a
 * widget finds through ProviderScope, and the QPalette.
 */
#include "color_printing.h"

#include "core/bloc/provider.h"
#include "core/theme/app_theme.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme_builder.h"

#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using vorna::AppTheme;
using vorna::AppThemeData;
using vorna::ColorScheme;
using vorna::TextStyleName;
using vorna::ThemeMode;
using vorna::VornaTheme;

// theme without what themeForLight adds to AppTheme::light().
AppThemeData withoutPaletteParts(AppThemeData theme)
{
    // The argument is a copy, so emptying these three optionals leaves the caller's theme whole.
    // With them gone, one == covers the rest of AppThemeData.
    theme.switchStyle.reset();
    theme.vornaTheme.reset();
    theme.skeleton.reset();
    return theme;
}

TEST(AppThemeTest, LightThemeStaysMaroonAndGoldWhateverThePalette)
{
    const AppThemeData teal = AppTheme::themeForLight("teal");
    EXPECT_EQ(hexOf(teal.appBar.background), "#854847");
    EXPECT_EQ(hexOf(teal.appBar.foreground), "#F0CC7B");
    EXPECT_EQ(hexOf(teal.appBar.title.color), "#F0CC7B");
    EXPECT_EQ(teal.appBar.title.style, TextStyleName::mdSemibold);
    EXPECT_EQ(hexOf(teal.colorScheme.primary), "#F0CC7B");
    EXPECT_EQ(teal.fontFamily, "oxanium");
    ASSERT_TRUE(teal.vornaTheme);
    // The two flags are high contrast, then dark; both are false for the normal light theme.
    EXPECT_EQ(*teal.vornaTheme, vorna::vornaThemeFor("teal", false, false));

    // Each of these keys, even "unknown", has to give the same theme as AppTheme::light() once the
    // palette parts are removed. A palette that leaked into another compared field would fail
    // here, with its key in the message.
    for (const char *key : {"maroon", "teal", "blue", "unknown"})
        EXPECT_EQ(withoutPaletteParts(AppTheme::themeForLight(key)), AppTheme::light()) << key;
}

TEST(AppThemeTest, HighContrastLightChangesThreeSchemeColours)
{
    const ColorScheme plain = AppTheme::light().colorScheme;
    const AppThemeData strong = AppTheme::themeForLight("forest", true);
    EXPECT_EQ(hexOf(strong.colorScheme.onSurface), "#101828");
    EXPECT_EQ(hexOf(strong.colorScheme.onSurfaceVariant), "#344054");
    EXPECT_EQ(hexOf(strong.colorScheme.outline), "#667085");
    EXPECT_EQ(*strong.vornaTheme, vorna::vornaThemeFor("forest", true, false));

    // Putting the three plain values back and comparing whole schemes shows that no other compared
    // field moved; checking the three alone would not.
    ColorScheme restored = strong.colorScheme;
    restored.onSurface = plain.onSurface;
    restored.onSurfaceVariant = plain.onSurfaceVariant;
    restored.outline = plain.outline;
    EXPECT_EQ(restored, plain);
}

TEST(AppThemeTest, DarkThemeIsBuiltFromTheDarkSet)
{
    using SchemeColor = QColor ColorScheme::*;
    using SetColor = QColor VornaTheme::*;
    // Each pair names a scheme field and the set field it must equal, as pointers to members, so
    // covering another role takes one more row and no new check.
    const std::vector<std::pair<SchemeColor, SetColor>> mapping{
        {&ColorScheme::primary, &VornaTheme::accent},
        {&ColorScheme::onPrimary, &VornaTheme::textPrimary},
        {&ColorScheme::secondary, &VornaTheme::primary},
        {&ColorScheme::secondaryContainer, &VornaTheme::primaryStrong},
        {&ColorScheme::onSecondaryContainer, &VornaTheme::accent},
        {&ColorScheme::tertiary, &VornaTheme::accentDeep},
        {&ColorScheme::errorContainer, &VornaTheme::dangerTint},
        {&ColorScheme::outlineVariant, &VornaTheme::border},
        {&ColorScheme::inverseSurface, &VornaTheme::textPrimary},
        {&ColorScheme::inversePrimary, &VornaTheme::primary},
    };
    for (const bool highContrast : {false, true}) {
        const AppThemeData dark = AppTheme::themeForDark("teal", highContrast);
        const VornaTheme &v = vorna::vornaThemeFor("teal", highContrast, true);
        EXPECT_TRUE(dark.isDark());
        EXPECT_EQ(*dark.vornaTheme, v);
        for (const auto &[scheme, set] : mapping)
            EXPECT_EQ(dark.colorScheme.*scheme, v.*set);
        EXPECT_EQ(dark.pageBackground, v.surfaceMuted);
        EXPECT_EQ(hexOf(dark.colorScheme.background), "#121212");
        EXPECT_EQ(dark.appBar.background, v.surface);
        EXPECT_EQ(dark.snackBar.background, v.textPrimary);
        EXPECT_EQ(dark.elevatedButton.label->color, v.accent);
        // The elevated button sets a label colour but leaves its background unset, and the
        // outlined button equals a default-constructed style.
        EXPECT_FALSE(dark.elevatedButton.background);
        EXPECT_EQ(dark.outlinedButton, vorna::ButtonStyle{});
        EXPECT_FALSE(dark.textTheme);
    }
    // The loop only shows that theme and set agree; these literals would also catch both changing
    // together.
    EXPECT_EQ(hexOf(AppTheme::themeForDark("teal").colorScheme.primary), "#F8D7CF");
    EXPECT_EQ(hexOf(AppTheme::themeForDark("teal", true).colorScheme.onSurface), "#FFFFFF");
}

TEST(AppThemeTest, SkeletonColoursComeFromTheSet)
{
    const AppThemeData dark = AppTheme::themeForDark("plum");
    ASSERT_TRUE(dark.skeleton);
    EXPECT_EQ(hexOf(dark.skeleton->base), "#262A30");
    EXPECT_EQ(hexOf(dark.skeleton->highlight), "#2F3339");
    EXPECT_EQ(dark.skeleton->periodMs, 1300);
    EXPECT_FALSE(AppTheme::light().skeleton);
}

TEST(SwitchStyleTest, OnlyAnEnabledOffSwitchIsRestyled)
{
    const AppThemeData theme = AppTheme::themeForDark("indigo");
    const VornaTheme &v = *theme.vornaTheme;
    ASSERT_TRUE(theme.switchStyle);
    struct Case
    {
        bool selected;
        bool enabled;
        vorna::SwitchColors expected;
    };
    // An empty SwitchColors means that nothing is overridden, so the last three rows demand the
    // switch's normal look. A disabled switch that is off gets it too: being off is not enough
    // without being enabled.
    const std::vector<Case> cases{
        {false, true, {v.textTertiary, v.surfaceMuted, v.textTertiary}},
        {true, true, {}},
        {false, false, {}},
        {true, false, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(theme.switchStyle->resolve(c.selected, c.enabled), c.expected)
            << "selected " << c.selected << " enabled " << c.enabled;
}

TEST(AppThemeSetTest, SelectsByModePlatformBrightnessAndContrast)
{
    const vorna::AppThemeSet themes = AppTheme::themesFor("red");
    using Slot = AppThemeData vorna::AppThemeSet::*;
    struct Case
    {
        ThemeMode mode;
        bool platformDark;
        bool highContrast;
        Slot expected;
    };
    // platformDark counts in system mode only: light mode on a dark platform still gives light,
    // and dark mode on a light platform still gives dark. highContrast picks the variant in all
    // three modes.
    const std::vector<Case> cases{
        {ThemeMode::light, true, false, &vorna::AppThemeSet::light},
        {ThemeMode::light, false, true, &vorna::AppThemeSet::highContrastLight},
        {ThemeMode::dark, false, false, &vorna::AppThemeSet::dark},
        {ThemeMode::dark, false, true, &vorna::AppThemeSet::highContrastDark},
        {ThemeMode::system, false, false, &vorna::AppThemeSet::light},
        {ThemeMode::system, true, false, &vorna::AppThemeSet::dark},
        {ThemeMode::system, true, true, &vorna::AppThemeSet::highContrastDark},
        {ThemeMode::system, false, true, &vorna::AppThemeSet::highContrastLight},
    };
    for (const Case &c : cases) {
        // Compares addresses, not values, so two slots holding equal themes cannot pass for each
        // other. This needs select to return a reference into themes.
        EXPECT_EQ(&themes.select(c.mode, c.platformDark, c.highContrast), &(themes.*c.expected))
            << int(c.mode) << c.platformDark << c.highContrast;
    }
    EXPECT_EQ(hexOf(themes.highContrastDark.vornaTheme->textPrimary), "#FFFFFF");
    EXPECT_EQ(hexOf(themes.highContrastLight.colorScheme.onSurface), "#101828");
}

TEST(SuccessColorTest, FollowsTheBrightnessOfTheThemeInForce)
{
    const vorna::AppThemeSet themes = AppTheme::themesFor("golden");
    const std::vector<std::pair<const AppThemeData *, QString>> cases{
        {&themes.light, "#15803D"},
        {&themes.dark, "#04B200"},
        // In high contrast, the green made to read at 7:1 on card and page.
        {&themes.highContrastLight, "#105F2D"},
        {&themes.highContrastDark, "#51CA4E"},
    };
    // badge is declared after root and so destroyed first, which takes it off root's child list.
    // In the other order root would delete a widget that lives on the stack.
    QWidget root;
    QWidget badge(&root);
    EXPECT_EQ(hexOf(vorna::successColor(&badge)), "#15803D");  // no theme provided
    for (const auto &[theme, expected] : cases) {
        AppThemeData provided = *theme;
        // The theme is provided on root but asked for from badge, so the lookup has to reach the
        // parent.
        vorna::ProviderScope::of(&root).provide(&provided);
        EXPECT_EQ(hexOf(vorna::successColor(&badge)), expected);
    }
}

TEST(AppThemeDataTest, PaletteCarriesTheScheme)
{
    const AppThemeData light = AppTheme::themeForLight("maroon", true);
    const QPalette palette = light.palette();
    EXPECT_EQ(palette.color(QPalette::Window), light.pageBackground);
    EXPECT_EQ(hexOf(palette.color(QPalette::Text)), "#101828");
    // Selections in the brand colour; buttons, tabs and splitters neutral.
    EXPECT_EQ(hexOf(palette.color(QPalette::Highlight)), "#F0CC7B");
    EXPECT_EQ(hexOf(palette.color(QPalette::Button)), "#D0D5DD");
    // The brand darkened until white reaches 7:1 on it.
    EXPECT_EQ(hexOf(palette.color(QPalette::Link)), "#7A4241");
    // An alpha of 97 out of 255 leaves disabled text at about 38% opacity.
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text).alpha(), 97);

    const AppThemeData dark = AppTheme::themeForDark("maroon");
    EXPECT_EQ(hexOf(dark.palette().color(QPalette::Window)), "#23272E");
    EXPECT_EQ(hexOf(dark.palette().color(QPalette::Link)), "#BC9A9A");
}

}  // namespace
