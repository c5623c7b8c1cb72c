/*
 * Checks an animated figure from its arithmetic up to its widget. The first tests call the angle,
 * joint, keyframe and dash functions directly and compare numbers; the next build painters and
 * look at their geometry and the colours they leave in an image. The widget tests mount a figure
 * in a window with a fake clock and provided media settings, then read resolvePose() as time
 * passes, a new key arrives or reduced motion is switched. The last two compare painted pixels
 * with the widget's box and overflow margins.
 */
#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/illustration/cylinder_glyph.h"
#include "core/illustration/vor_fig_geometry.h"
#include "core/illustration/vor_fig_keyframes.h"
#include "core/illustration/vorna_bike_painter.h"
#include "core/illustration/vorna_figure.h"
#include "core/illustration/vorna_figure_painter.h"
#include "fake_clock.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace vorna {
namespace {

using namespace std::chrono_literals;

void expectNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

TEST(FigureGeometry, PointAtAngle)
{
    // Angle 0 points down the screen (+y), 90 to +x and 180 up: the offset is (sin, cos) of the
    // angle times the length. For {2, 3}, 0 and 4 that is {2 + 0, 3 + 4}.
    expectNear(vorFigPt({0, 0}, 90, 10), {10, 0});
    expectNear(vorFigPt({0, 0}, 180, 10), {0, -10});
    expectNear(vorFigPt({2, 3}, 0, 4), {2, 7});
}

TEST(FigureGeometry, TwoBoneReachIsClamped)
{
    // Out of reach: the joint lies at the first length, almost on the line to the target.
    const QPointF far = vorFigIk({0, 0}, {100, 0}, 6, 5.8);
    // The lengths add up to 11.8 against a distance of 100. The first limb still keeps its length
    // of 6 rather than stretching.
    EXPECT_NEAR(std::hypot(far.x(), far.y()), 6, 1e-9);
    EXPECT_GT(far.x(), 5.5);
    EXPECT_LT(far.y(), 0);  // bent towards -y: a forward knee for a limb pointing +x
    // Target on the root: the distance is raised to |a − b| + 0.05, no NaN.
    const QPointF folded = vorFigIk({1, 1}, {1, 1}, 7.9, 7.7);
    EXPECT_TRUE(std::isfinite(folded.x()) && std::isfinite(folded.y()));
    // The distance used is 7.9 − 7.7 + 0.05 = 0.25 instead of 0. The offset is measured from the
    // root at (1, 1), hence the two subtractions.
    EXPECT_NEAR(std::hypot(folded.x() - 1, folded.y() - 1), 7.9, 1e-9);
}

TEST(FigureSampling, Table)
{
    struct Case
    {
        VorFigSeq seq;
        double x;
        // A negative number leaves crouch out of the check for that row.
        double crouch;
        std::optional<VorFigHold> hold;
        bool emptyLoad;
    };
    // Crouch blends between keyframes, but hold cannot: it switches in one go at the eased
    // midpoint, which lies between 0.38 and 0.39 for this part of lift.
    const Case cases[] = {
        {VorFigSeq::lift, 0.38, 0.92592, std::nullopt, false},  // before the eased midpoint
        {VorFigSeq::lift, 0.39, 0.92, VorFigHold::hands, false},
        {VorFigSeq::lift, 0, 0, std::nullopt, false},
        {VorFigSeq::pickup, 1, 0, VorFigHold::shoulder, false},
        {VorFigSeq::exchange, 0.12, -1, VorFigHold::hands, true},
        {VorFigSeq::exchange, 0.7, -1, std::nullopt, false},
        {VorFigSeq::exchange, 0.5, 0, std::nullopt, false},  // rest between the halves
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.seq) << " at " << c.x);
        const VorFigPose pose = vorFigSample(kVorFigSeqs(c.seq), c.x);
        if (c.crouch >= 0) {
            EXPECT_NEAR(pose.crouch, c.crouch, 1e-9);
        }
        EXPECT_EQ(pose.hold, c.hold);
        EXPECT_EQ(pose.emptyLoad, c.emptyLoad);
    }
    EXPECT_EQ(vorFigSample(kVorFigSeqs(VorFigSeq::pickup), 1).frontShoulder, -104);
}

TEST(FigureSampling, SequencesRunFromZeroToOne)
{
    for (const VorFigSeq seq : {VorFigSeq::lift, VorFigSeq::pickup, VorFigSeq::putback,
                                VorFigSeq::throwSeq, VorFigSeq::wrap, VorFigSeq::exchange}) {
        const VorFigKeyframes &frames = kVorFigSeqs(seq);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front().t, 0);
        EXPECT_EQ(frames.back().t, 1);
        for (std::size_t i = 1; i < frames.size(); ++i)
            EXPECT_LE(frames[i - 1].t, frames[i].t);
    }
    EXPECT_EQ(kVorFigSeqs(VorFigSeq::exchange).size(), 15u);
    // Repeated calls hand out the same list, not a fresh copy.
    EXPECT_EQ(&kVorFigSeqs(VorFigSeq::exchange), &kVorFigSeqs(VorFigSeq::exchange));
}

TEST(FigureSampling, EdgesOfTheList)
{
    EXPECT_EQ(vorFigSample({}, 0.5), VorFigPose::rest());
    // Two keyframes at the same t: the span is taken as 0.0001, nothing divides by zero.
    const VorFigPose deep{0.8, 10, 0, 0, 0, 0, 0, VorFigHold::hands, false};
    // The pose jumps from rest to deep at 0.5. At 0.75 both surrounding keyframes are deep, so the
    // result must be deep exactly; at 0.5 itself only a finite crouch is asked for.
    const VorFigKeyframe same[] = {
        {0, VorFigPose::rest()}, {0.5, VorFigPose::rest()}, {0.5, deep}, {1, deep}};
    const VorFigPose pose = vorFigSample(same, 0.5);
    EXPECT_TRUE(std::isfinite(pose.crouch));
    EXPECT_EQ(vorFigSample(same, 0.75), deep);
}

// Adds up the segments because a dash can turn a corner, as the one from 8.8 to 11.2 does at 10;
// the straight distance between its ends would be too short.
double contourLength(const QPolygonF &polygon)
{
    double length = 0;
    for (int i = 1; i < polygon.size(); ++i)
        length += QLineF(polygon[i - 1], polygon[i]).length();
    return length;
}

TEST(DashPath, SquareGivesTenDashesTheLastShort)
{
    QPainterPath square;
    square.addRect(0, 0, 10, 10);
    // One dash and gap take 4.4, and the outline is 40 long. Nine rounds end at 39.6, so a tenth
    // dash starts with 0.4 left to run.
    const double pattern[] = {2.4, 2};
    const QList<QPolygonF> dashes = dashPath(square, pattern).toSubpathPolygons();
    ASSERT_EQ(dashes.size(), 10);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(contourLength(dashes[i]), 2.4, 1e-9) << i;
    EXPECT_NEAR(contourLength(dashes[9]), 0.4, 1e-9);
    // The last one runs from 39.6 to 40: along the left edge up to the start.
    expectNear(dashes[9].first(), {0, 0.4});
    expectNear(dashes[9].last(), {0, 0});
}

TEST(DashPath, PatternsWithoutALengthReturnThePath)
{
    QPainterPath square;
    square.addRect(0, 0, 10, 10);
    // None of these has a positive length to advance by, so a walk along the path could not reach
    // its end. The path comes back unchanged instead.
    const std::vector<std::vector<double>> patterns = {{}, {0}, {0, 0}, {-1, 0}, {NAN}};
    for (const auto &pattern : patterns)
        EXPECT_EQ(dashPath(square, pattern), square) << pattern.size();
    // A zero entry is skipped, not looped on: 2 on, 2 off.
    const double withZero[] = {2, 0};
    EXPECT_EQ(dashPath(square, withZero).toSubpathPolygons().size(), 10);
}

const VorFigColors kColors{Qt::black, Qt::red, Qt::white};

TEST(FigurePainter, StandingAndWalkingGeometry)
{
    const VornaFigurePainter standing(VorFigPose::rest(), std::nullopt, 0, kColors);
    expectNear(standing.hip(), {19, 26.5});
    expectNear(standing.shoulder(), {19, 15.5});
    EXPECT_DOUBLE_EQ(standing.shadowWidth(), 30);

    // The nullopt above stands still; a phase of π/2 gives a bounce of −0.95 and narrows the
    // shadow from 30 to 26.96.
    const VornaFigurePainter walking(VorFigPose::rest(), std::numbers::pi / 2, 0, kColors);
    EXPECT_NEAR(walking.bounce(), -0.95, 1e-9);
    EXPECT_NEAR(walking.shadowWidth(), 26.96, 1e-9);

    EXPECT_FALSE(standing.shouldRepaint(standing));
    EXPECT_TRUE(walking.shouldRepaint(standing));
    EXPECT_TRUE(standing.shouldRepaint(
        VornaFigurePainter(VorFigPose::rest(), std::nullopt, 0, {Qt::black, Qt::red, Qt::gray})));
    EXPECT_DOUBLE_EQ(VornaBikePainter::wheelOpacity(false),
                     0.5 * VornaBikePainter::wheelOpacity(true));
}

// The colours a painter leaves in a 400 × 460 image.
QImage paintFigure(const VorFigPose &pose)
{
    // Ten times the 40 × 46 box of scale 1, which gives the parts room for pixels of pure,
    // unblended colour.
    QImage image(400, 460, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    VornaFigurePainter(pose, std::nullopt, 0, {Qt::black, Qt::red, Qt::blue})
        .paint(painter, {400, 460});
    return image;
}

// The match is exact, alpha included: qRgb() gives alpha 255, so blended pixels along an edge do
// not count.
bool hasColor(const QImage &image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

TEST(FigurePainter, EmptyLoadUsesTheLoadColour)
{
    VorFigPose holding{0.6, 22, 52, 20, 42, 16, 0, VorFigHold::hands, false};
    EXPECT_FALSE(hasColor(paintFigure(holding), qRgb(0, 0, 255)));
    holding.emptyLoad = true;
    EXPECT_TRUE(hasColor(paintFigure(holding), qRgb(0, 0, 255)));
}

class FigureWidgetTest : public testing::Test
{
protected:
    void mount(VornaFigure::Args args, bool reducedMotion = false)
    {
        // The settings are filled in and provided before the figure is built, so it starts out
        // under the right motion setting.
        media.disableAnimations = reducedMotion;
        ProviderScope::of(&window).provide(&media);
        figure = new VornaFigure(std::move(args), &window);
        window.show();
    }

    test::FakeClock clock;
    // Declared before window, so that it is destroyed later and outlives the figure that window
    // owns.
    MediaSettings media;
    QWidget window;
    VornaFigure *figure = nullptr;
};

TEST_F(FigureWidgetTest, ReducedMotionShowsTheLastKeyframeAndStandsStill)
{
    mount({.seq = VorFigSeq::pickup, .seqKey = QStringLiteral("go"), .seqMs = 900}, true);
    EXPECT_TRUE(figure->isPaused());
    EXPECT_FALSE(figure->isTicking());
    EXPECT_EQ(figure->resolvePose().pose.hold, VorFigHold::shoulder);
    EXPECT_EQ(figure->resolvePose().pose.frontShoulder, -104);
    EXPECT_EQ(figure->resolvePose().bob, 0);
}

TEST_F(FigureWidgetTest, PlaysOnceAndReplaysOnANewKey)
{
    mount({.carry = VorFigCarry::shoulder,
           .seq = VorFigSeq::wrap,
           .seqKey = QStringLiteral("wrap"),
           .seqMs = 1000});
    EXPECT_TRUE(figure->isTicking());
    clock.advance(1010ms);
    // 10 ms past the end the last keyframe still shows; the carry's pose has taken over by 1.5 s.
    EXPECT_EQ(figure->resolvePose().pose, kVorFigSeqs(VorFigSeq::wrap).back().pose);
    clock.advance(490ms);  // 1.5 s: the carry's resting pose
    EXPECT_EQ(figure->resolvePose().pose.hold, VorFigHold::shoulder);

    VornaFigure::Args same = figure->args();
    figure->setArgs(same);
    EXPECT_EQ(figure->resolvePose().pose.hold, VorFigHold::shoulder);
    same.seqKey = QStringLiteral("throw");
    figure->setArgs(same);
    // A new key alone restarts the play: seq is still wrap, so the first keyframe of wrap shows
    // although the key reads throw.
    EXPECT_EQ(figure->resolvePose().pose, kVorFigSeqs(VorFigSeq::wrap).front().pose);
}

TEST_F(FigureWidgetTest, WithoutKeyOrDurationTheRestingPoseShows)
{
    mount({.carry = VorFigCarry::down, .seq = VorFigSeq::lift});
    EXPECT_EQ(figure->resolvePose().pose.hold, VorFigHold::hands);
    EXPECT_DOUBLE_EQ(figure->resolvePose().pose.crouch, 0.6);

    // A play of 0 ms is over at once.
    figure->setArgs({.carry = VorFigCarry::down, .seq = VorFigSeq::lift, .seqKey = 1, .seqMs = 0});
    // No time has passed, so elapsed over duration would be 0 / 0; the finite check makes sure
    // that does not reach the pose.
    const VorFigResolvedPose resolved = figure->resolvePose();
    EXPECT_TRUE(std::isfinite(resolved.pose.crouch));
    EXPECT_DOUBLE_EQ(resolved.pose.crouch, 0.6);
}

TEST_F(FigureWidgetTest, BikeOnlyWithoutAKey)
{
    mount({.carry = VorFigCarry::bike, .moving = true});
    EXPECT_TRUE(figure->showsBike());
    figure->setArgs({.carry = VorFigCarry::bike, .seq = VorFigSeq::lift, .seqKey = 1});
    EXPECT_FALSE(figure->showsBike());
}

TEST_F(FigureWidgetTest, MovingTrolleyLeansAndWalksWithArmsOnTheTrolley)
{
    mount({.carry = VorFigCarry::trolley, .moving = true});
    clock.advance(100ms);
    const VorFigResolvedPose resolved = figure->resolvePose();
    EXPECT_DOUBLE_EQ(resolved.pose.lean, 22);
    ASSERT_TRUE(resolved.wheelAngle);
    // 0.1 s at 1.5 turns a second is 0.15 of a turn, about 0.94 radians.
    EXPECT_NEAR(*resolved.wheelAngle, 0.1 * 1.5 * 2 * std::numbers::pi, 1e-9);
    EXPECT_EQ(resolved.bob, 0);
    EXPECT_EQ(resolved.pose.frontShoulder, 56);
}

TEST_F(FigureWidgetTest, TicksWhileShownAndStopsUnderReducedMotion)
{
    mount({});
    EXPECT_TRUE(figure->isTicking());
    media.disableAnimations = true;
    // The setting is a plain field, so the notification is what makes the figure look at it again.
    notifyAppearanceChanged(&window);
    EXPECT_FALSE(figure->isTicking());
    EXPECT_EQ(figure->resolvePose().bob, 0);
    media.disableAnimations = false;
    notifyAppearanceChanged(&window);
    EXPECT_TRUE(figure->isTicking());
    figure->hide();
    EXPECT_FALSE(figure->isTicking());
}

// Pixels of one colour right of the figure's box, in what the window shows.
int accentPixelsRightOf(QWidget &window, const QRect &box, QRgb accent)
{
    // The box is in window coordinates and serves directly as pixel positions, so this needs a
    // device pixel ratio of 1.
    const QImage image = window.grab().toImage();
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.right() + 1; x < image.width(); ++x)
            count += image.pixel(x, y) == accent;
    return count;
}

TEST_F(FigureWidgetTest, ATrolleyPastTheBoxShowsWithoutGrowingTheLayoutBox)
{
    const QRgb accent = qRgb(0, 200, 0);
    window.resize(200, 160);
    mount({.scale = 2, .carry = VorFigCarry::trolley, .accentColor = QColor(accent)}, true);
    figure->move(20, 20);
    // A button under the overflow still takes the clicks.
    auto *button = new QWidget(&window);
    button->setGeometry(figure->geometry().right() + 1, 20, 40, 92);
    button->show();
    // With the figure on top, its overflow is painted over the button, so finding the button there
    // shows that the overflow lets the mouse through.
    figure->raise();
    EXPECT_EQ(figure->sizeHint(), QSize(80, 92));
    EXPECT_EQ(figure->size(), QSize(80, 92));

    EXPECT_GT(accentPixelsRightOf(window, figure->geometry(), accent), 20);
    // The figure's right edge is 99 and the button covers 100 to 139, so x = 109 is beyond the
    // figure and on the button.
    EXPECT_EQ(window.childAt(figure->geometry().right() + 10, 60), button);

    // The overflow goes with the figure: hidden with it, moved with it, shown again.
    figure->hide();
    // This box has its right edge at 0, so the count covers nearly the whole window, from x = 1
    // on.
    EXPECT_EQ(accentPixelsRightOf(window, QRect(0, 0, 1, 160), accent), 0);
    figure->move(60, 40);
    figure->show();
    EXPECT_GT(accentPixelsRightOf(window, figure->geometry(), accent), 20);
}

TEST_F(FigureWidgetTest, OverflowOfEveryPoseFitsItsMargins)
{
    // What the figure paints into a canvas with room to spare stays inside the margins.
    mount({.scale = 2});
    const QMargins margins = figure->overflowMargins();
    const QRect box(QPoint(60, 60), figure->size());
    const QRect room = box.marginsAdded(margins);
    QImage image(box.width() + 120, box.height() + 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Frames pile up on one image that is not cleared in between, so a single scan at the end
    // judges them together. The clock moves after the arguments are set, so a new key starts its
    // play first.
    const auto paintFrame = [&](VornaFigure::Args args, std::chrono::milliseconds at) {
        figure->setArgs(std::move(args));
        clock.advance(at);
        QPainter painter(&image);
        painter.translate(box.topLeft());
        figure->paintFigure(painter);
    };
    for (const VorFigSeq seq : {VorFigSeq::lift, VorFigSeq::pickup, VorFigSeq::putback,
                                VorFigSeq::throwSeq, VorFigSeq::wrap, VorFigSeq::exchange}) {
        // 51 frames of 20 ms come to 1020 ms, just past the play of 1000. The key stays the same
        // within a sequence, so the play runs through once instead of restarting at every frame.
        for (int step = 0; step <= 50; ++step)
            paintFrame({.scale = 2, .seq = seq, .seqKey = int(seq), .seqMs = 1000}, 20ms);
    }
    media.disableAnimations = false;
    notifyAppearanceChanged(&window);
    for (const VorFigCarry carry : {VorFigCarry::none, VorFigCarry::shoulder, VorFigCarry::trolley,
                                    VorFigCarry::down, VorFigCarry::bike}) {
        for (int step = 0; step < 40; ++step)
            paintFrame({.scale = 2, .carry = carry, .moving = step % 2 == 0}, 17ms);
    }
    // Any trace of paint counts, even a nearly transparent edge pixel.
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            outside += !room.contains(x, y) && qAlpha(image.pixel(x, y)) > 0;
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace vorna
