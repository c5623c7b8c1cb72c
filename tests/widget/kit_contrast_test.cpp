#include "core/theme/app_theme.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_palette_seed.h"
#include "core/theme/vorna_theme_builder.h"
#include "core/widget/kit/kit_color_pairs.h"
#include "core/widget/kit/kit_widget.h"

#include <gtest/gtest.h>

namespace {

using namespace vorna;

// Every text, icon, edge and focus mark the kit and the pages' own marks paint (pills,
// banners, the brand's mark, map markers), over the 8 palettes × light/dark × normal/high
// contrast, reaches its theme's ratio; a shortfall is named with its colours.
TEST(KitContrast, EveryPairReachesItsRatioInAll32Themes)
{
    int themes = 0;
    for (const VornaPaletteSeed &seed : vornaPalettes()) {
        for (const bool dark : {false, true}) {
            for (const bool highContrast : {false, true}) {
                const VornaTheme &theme = vornaThemeFor(seed.key, highContrast, dark);
                const QString name = QStringLiteral("%1-%2%3").arg(
                    seed.key, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                    highContrast ? QStringLiteral("-hc") : QString());
                // High contrast asks 7:1 of text and 4.5:1 of marks.
                EXPECT_EQ(theme.textContrast, highContrast ? 7.0 : 4.5) << name.toStdString();
                EXPECT_EQ(theme.markContrast, highContrast ? 4.5 : 3.0) << name.toStdString();
                const QStringList shortfalls = kitContrastShortfalls(theme);
                EXPECT_TRUE(shortfalls.isEmpty()) << name.toStdString() << ":\n"
                                                  << shortfalls.join(u'\n').toStdString();
                ++themes;
            }
        }
    }
    EXPECT_EQ(themes, 32);
    EXPECT_TRUE(kitContrastShortfalls(VornaTheme::fallback()).isEmpty());
}

// The camera pages' black look is the same in every mode: its messages, Retry and the
// buttons under the camera reach the high-contrast ratios.
TEST(KitContrast, TheCameraLookReachesHighContrastInEveryMode)
{
    const VornaTheme &camera = *AppTheme::cameraLook().vornaTheme;
    EXPECT_EQ(camera.textContrast, 7.0);
    EXPECT_EQ(camera.markContrast, 4.5);
    const QStringList shortfalls = kitContrastShortfalls(camera);
    EXPECT_TRUE(shortfalls.isEmpty()) << shortfalls.join(u'\n').toStdString();
}

// The check itself names what falls short: the Part's gold accent as text on white.
TEST(KitContrast, TheRawGoldAccentOnWhiteFallsShort)
{
    const VornaTheme &maroon = vornaThemeFor(QStringLiteral("maroon"), false, false);
    EXPECT_LT(contrastRatio(maroon.accent, maroon.surface), 1.6);
    const QColor readable = readableOn(maroon.accent, maroon.surface);
    EXPECT_GE(contrastRatio(readable, maroon.surface), 4.5);
    EXPECT_NE(readable, maroon.accent);
}

struct ReadableCase
{
    const char *name;
    QColor color;
    QColor background;
    double ratio;
};

TEST(ReadableOn, KeepsWhatReadsAndMovesWhatDoesNotAwayFromTheBackground)
{
    const ReadableCase cases[] = {
        {"already readable stays", QColor(0x344054), QColor(0xFFFFFF), 4.5},
        {"light on light darkens", QColor(0xF0CC7B), QColor(0xFFFFFF), 4.5},
        {"dark on dark lightens", QColor(0x854847), QColor(0x1C2027), 4.5},
        {"boundary ratio", QColor(0xD0D5DD), QColor(0xF2F4F7), 3.0},
        {"unreachable gives the far end", QColor(0x808080), QColor(0x777777), 21.5},
    };
    for (const ReadableCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QColor result = readableOn(c.color, c.background, c.ratio);
        if (contrastRatio(c.color, c.background) >= c.ratio) {
            EXPECT_EQ(result, c.color);
        } else if (c.ratio > 21) {
            EXPECT_TRUE(result == QColor(Qt::black) || result == QColor(Qt::white));
        } else {
            EXPECT_GE(contrastRatio(result, c.background), c.ratio);
        }
    }
}

// Asked again, of the same colours or of ones that differ only in alpha (which it does not
// read), it answers as it did the first time; a colour that reads keeps its own alpha.
TEST(ReadableOn, AnswersAgainAsTheFirstTime)
{
    const QColor light(0xF0CC7B);
    const QColor white(0xFFFFFF);
    const QColor first = readableOn(light, white);
    EXPECT_EQ(readableOn(light, white), first);
    QColor translucent = light;
    translucent.setAlphaF(0.5);
    EXPECT_EQ(readableOn(translucent, white), first);
    EXPECT_NE(readableOn(light, white, 1.5), first);

    QColor dark(0x344054);
    EXPECT_EQ(readableOn(dark, white), dark);
    dark.setAlphaF(0.5);
    EXPECT_EQ(readableOn(dark, white), dark);
}

}  // namespace
