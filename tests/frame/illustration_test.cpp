/*
 * Checks the drawn illustrations by painting them into transparent images and probing pixels, so
 * no reference pictures are needed. The static paint functions are called directly for a chosen
 * time or size, while the widgets are mounted in a frame host where their size, ticking and
 * parentage can be read. Flame timing runs on a fake clock, created before the host and the
 * widget, so progress moves just as far as a test advances it.
 */
#include "core/bloc/media_settings.h"
#include "core/illustration/igniting_flame.h"
#include "core/illustration/vorna_mark.h"
#include "core/illustration/vorna_pattern_background.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_palette_seed.h"
#include "core/theme/vorna_theme.h"
#include "fake_clock.h"
#include "frame_fixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace vorna;
using namespace std::chrono_literals;

// A new QImage holds uninitialised memory, so it is cleared first. After that, any alpha above
// zero in a test comes from the painting under test.
QImage transparentImage(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Paints a single moment t of the flame with no widget or clock involved. An empty colour selects
// the shaded flame with its glow, a given one the flat flame.
QImage flameFrame(qreal t, const std::optional<QColor> &color, int side = 200)
{
    QImage image = transparentImage(side);
    QPainter painter(&image);
    IgnitingFlame::paintFrame(painter, QRectF(0, 0, side, side), t, color);
    return image;
}

TEST(IgnitingFlameCurve, ScaleAndOpacityFollowThePhases)
{
    struct Case
    {
        qreal t;
        qreal scale;
        qreal opacity;
    };
    // Between the phase limits the rows take midpoints, where a symmetric ease gives exactly one
    // half. So t = 0.24, halfway from 0.18 to 0.3, gives scale 0.3 + 0.5 * 0.7 = 0.65, and t =
    // 0.81, halfway from 0.7 to 0.92, gives the mean of 1.05 and 0.3, which is 0.675.
    const Case cases[] = {
        {0.0, 0.3, 0},  {0.1, 0.3, 0},   {0.18, 0.3, 0},  {0.24, 0.65, 0.5},
        {0.3, 1.0, 1},  {0.5, 1.025, 1}, {0.7, 1.05, 1},  {0.81, 0.675, 0.5},
        {0.92, 0.3, 0}, {0.95, 0.3, 0},  {0.999, 0.3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(IgnitingFlame::igniteScale(c.t), c.scale, 1e-6);
        EXPECT_NEAR(IgnitingFlame::igniteOpacity(c.t), c.opacity, 1e-6);
    }
    // The ease is the cubic (0.42, 0, 0.58, 1): slow at the ends, clamped outside [0, 1].
    EXPECT_LT(IgnitingFlame::ease(0.1, 0, 1), 0.1);
    EXPECT_GT(IgnitingFlame::ease(0.9, 0, 1), 0.9);
    // The last two arguments are the values at the start and the end, so a time before 0 returns 2
    // and one past 1 returns 4.
    EXPECT_DOUBLE_EQ(IgnitingFlame::ease(-1, 2, 4), 2);
    EXPECT_DOUBLE_EQ(IgnitingFlame::ease(3, 2, 4), 4);
}

TEST(IgnitingFlameClock, ProgressFollowsTheClockAndRepeatsEvery1600Ms)
{
    test::FakeClock clock;
    test::FrameHost host;
    auto *flame = host.mount(new IgnitingFlame(28));
    EXPECT_TRUE(flame->isTicking());
    EXPECT_DOUBLE_EQ(flame->progress(), 0);
    // 384 of 1600 ms is 0.24. The next step brings the total to 800 ms, or 0.5, and a further
    // whole period lands on 0.5 again.
    clock.advance(384ms);
    EXPECT_DOUBLE_EQ(flame->progress(), 0.24);
    clock.advance(416ms);
    EXPECT_DOUBLE_EQ(flame->progress(), 0.5);
    clock.advance(1600ms);
    EXPECT_DOUBLE_EQ(flame->progress(), 0.5);
    EXPECT_TRUE(flame->isTicking());

    // A hidden flame must leave no timer pending, and showing it has to start the ticking again.
    // Deleting it while it ticks must also cancel its timer.
    flame->hide();
    EXPECT_FALSE(flame->isTicking());
    EXPECT_EQ(clock.pendingTimers(), 0u);
    flame->show();
    EXPECT_TRUE(flame->isTicking());
    delete flame;
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(IgnitingFlameClock, ReducedMotionStandsStillAtTheFullFlame)
{
    test::FakeClock clock;
    test::FrameHost host;
    // Set before the flame is mounted, so that it never starts a timer. Progress rests at 0.5,
    // where the opacity is 1; a running flame would have reached 1000 / 1600 = 0.625 below.
    host.media().disableAnimations = true;
    auto *flame = host.mount(new IgnitingFlame(28));
    EXPECT_FALSE(flame->isTicking());
    EXPECT_EQ(clock.pendingTimers(), 0u);
    clock.advance(1000ms);
    EXPECT_DOUBLE_EQ(flame->progress(), 0.5);
}

TEST(IgnitingFlamePaint, InvisibleWhenOutAndDrawnAtTheMidpoint)
{
    // At t = 0.95 only the spark is drawn: the centre of the square stays clear.
    EXPECT_EQ(qAlpha(flameFrame(0.95, std::nullopt).pixel(100, 96)), 0);
    // The probe lies just above the centre of the 200 pixel square, inside the drop when it is
    // fully lit.
    EXPECT_GT(qAlpha(flameFrame(0.5, std::nullopt).pixel(100, 96)), 200);
}

TEST(IgnitingFlamePaint, ColouredFlameIsFlatWithoutGlowAndPlainOneShades)
{
    const QColor flat = hexColor(0x256D68);
    const QImage coloured = flameFrame(0.5, flat);
    for (int y = 0; y < coloured.height(); ++y) {
        for (int x = 0; x < coloured.width(); ++x) {
            const QRgb pixel = coloured.pixel(x, y);
            // Only fully opaque pixels are compared. Partly covered edge pixels lose colour
            // precision when stored premultiplied, so they may not match exactly.
            if (qAlpha(pixel) == 255) {
                ASSERT_EQ(QColor(pixel).rgb(), flat.rgb()) << x << "," << y;
            }
        }
    }
    // t = 0 puts the spark at the top centre; its glow reaches below the disc only when
    // no colour is given.
    const int belowSpark = int(0.12 * 200) + 6;
    // The probed row is 24 + 6 = 30. The flame itself has opacity 0 at t = 0, so any alpha here
    // belongs to the spark.
    EXPECT_EQ(qAlpha(flameFrame(0, flat).pixel(100, belowSpark)), 0);
    EXPECT_GT(qAlpha(flameFrame(0, std::nullopt).pixel(100, belowSpark)), 0);

    // Without a colour the drop shades from dark gold at the bottom to cream at the top.
    const QImage plain = flameFrame(0.3, std::nullopt);
    // At t = 0.3 the drop has scale 1 and full opacity. Image rows grow downwards, so row 124 is
    // the lower sample and row 80 the upper.
    const QColor low(plain.pixel(100, 124));
    const QColor high(plain.pixel(100, 80));
    EXPECT_LT(low.lightness(), high.lightness());
    EXPECT_GT(high.lightness(), QColor(VornaColors::flameGold).lightness() - 20);
}

TEST(VornaMark, ScalesTheGridAndCutsItsHoles)
{
    test::FrameHost host;
    auto *mark = host.mount(new VornaMark(30, Qt::black));
    EXPECT_EQ(mark->size(), QSize(30, 30));

    const QColor ink(0x11, 0x22, 0x33);
    struct Probe
    {
        QPointF unit;
        bool filled;
    };
    const Probe probes[] = {
        {{20, 60}, true},     // body
        {{40, 16}, true},     // valve cap
        {{56.5, 21}, false},  // larger cap hole
        {{69, 21}, false},    // smaller cap hole
        {{60, 101}, false},   // slot across the body
        {{60, 50}, false},    // window above the flame
        {{60, 70}, true},     // flame inside the window
        {{5, 60}, false},     // beside the body
    };
    // The mark is laid out on a 120 unit grid: side 120 maps one unit to one pixel, and side 30
    // puts four units in each. Probing both shows that the small holes survive the reduction.
    for (const int side : {120, 30}) {
        QImage image = transparentImage(side);
        QPainter painter(&image);
        VornaMark::paint(painter, QRectF(0, 0, side, side), ink);
        painter.end();
        const qreal scale = side / 120.0;
        for (const Probe &probe : probes) {
            SCOPED_TRACE(testing::Message()
                         << side << " " << probe.unit.x() << "," << probe.unit.y());
            // Rounds to the nearest pixel: at side 30 the larger cap hole (56.5, 21) becomes
            // (14.125, 5.25) and is read at (14, 5).
            const QPoint pixel = (probe.unit * scale).toPoint();
            const int alpha = qAlpha(image.pixel(pixel));
            // Antialiasing can leave a small hole or edge partly covered, so a pixel counts as
            // filled or open by which side of half alpha it falls.
            if (probe.filled)
                EXPECT_GT(alpha, 128);
            else
                EXPECT_LT(alpha, 128);
        }
    }
}

TEST(VornaPatternBackground, NamesThePalettePatternAndFallsBackToMaroon)
{
    EXPECT_EQ(VornaPatternBackground::patternAsset(u"plum"),
              QStringLiteral("asset/img/patterns/pattern-plum.svg"));
    // A key outside the palettes and an empty key both give the maroon path, so a caller gets a
    // usable asset name either way.
    EXPECT_EQ(VornaPatternBackground::patternAsset(u"violet"),
              QStringLiteral("asset/img/patterns/pattern-maroon.svg"));
    EXPECT_EQ(VornaPatternBackground::patternAsset(u""),
              QStringLiteral("asset/img/patterns/pattern-maroon.svg"));
}

TEST(VornaPatternBackground, TilesThePatternAtHalfItsImageSizeOverPrimaryTint)
{
    test::FrameHost host(QStringLiteral("plum"));
    // Each palette needs a pattern that loads. With a pixel ratio of 2, the 120 unit tile must
    // hold 240 real pixels a side, or it would look blurred on a dense screen.
    for (const auto &seed : vornaPalettes()) {
        const QPixmap tile = VornaPatternBackground::patternTile(seed.key, 2);
        ASSERT_FALSE(tile.isNull()) << seed.key.toStdString();
        EXPECT_EQ(tile.deviceIndependentSize(), QSizeF(120, 120));
        EXPECT_EQ(tile.size(), QSize(240, 240));
    }

    // Created without a parent: the background adopts it, and Qt then deletes it along with the
    // background.
    auto *child = new QWidget;
    auto *background = host.mount(new VornaPatternBackground(QStringLiteral("plum"), child));
    EXPECT_EQ(child->parentWidget(), background);
    QImage image(background->size(), QImage::Format_ARGB32_Premultiplied);
    background->render(&image);
    // Most of the tile is open: the tint shows, and the motifs differ from it.
    const QColor tint = VornaTheme::of(background).primaryTint;
    int tinted = 0;
    int motif = 0;
    // Reads 240 by 240 pixels, so the mounted background must be at least that large. Of these
    // 57,600 pixels more than half must be plain tint, and the floor of 500 others catches a
    // pattern that was not drawn.
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 240; ++x) {
            (QColor(image.pixel(x, y)).rgb() == tint.rgb() ? tinted : motif)++;
        }
    }
    EXPECT_GT(tinted, motif);
    EXPECT_GT(motif, 500);
}

}  // namespace
