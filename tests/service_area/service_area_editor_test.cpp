// The service-area editor on screen: taps, traces and drags on its map, what Save hands on
// and what the administrator is told.
#include "features/service_area/api/service_area_editor.h"
#include "features/service_area/presentation/trace_overlay.h"
#include "features/service_area/presentation/trace_ring.h"

#include "core/bloc/owner.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/map/map_camera.h"
#include "core/widget/map/vorna_map.h"

#include "l10n/app_localizations.h"
#include "l10n/localizations_scope.h"
#include "l10n/lookup_app_localizations.h"

#include "app_fixture.h"

#include <QTest>

#include <cmath>
#include <numbers>

namespace vorna::test {
namespace {

// GeoPoint takes latitude first, so the three run south-west, south-east, north: a
// counter-clockwise triangle whose sides meet only at the corners.
const GeoPoint kA(27.70, 85.30);
const GeoPoint kB(27.70, 85.32);
const GeoPoint kC(27.72, 85.31);

// One call of the editor's save callback, kept as it arrived; shop is empty when the editor sent
// no new position.
struct SaveCall
{
    QList<GeoPoint> corners;
    std::optional<GeoPoint> shop;
};

// Drives a real editor widget with mouse events. Unless a test brings its own save callback, saves
// land in recordSave, which notes the call in m_saves and answers from m_told or m_saveFails, so
// set those two before saving.
class ServiceAreaEditorTest : public AppFixture
{
protected:
    // A derived destructor runs before its base's, so the window and its editor go while
    // AppFixture still stands, and settle lets queued work finish before the base is torn down.
    ~ServiceAreaEditorTest() override
    {
        m_window.reset();
        settle();
    }

    // An editor in a shown window of 600 × 1000, its map laid out and reporting.
    ServiceAreaEditor *editor(ServiceAreaEditor::Args args)
    {
        if (!args.save) {
            // A plain lambda that returns the task of a static coroutine. Were it a coroutine
            // itself, its captured this would live in the lambda object and not in the coroutine
            // frame; recordSave gets the fixture as a parameter, which the frame keeps.
            args.save = [this](QList<GeoPoint> corners, std::optional<GeoPoint> shop) {
                return recordSave(this, std::move(corners), shop);
            };
        }
        // The assignment deletes the window of an earlier call together with its editor, so a
        // pointer from that call must not be used afterwards.
        m_window = std::make_unique<QWidget>();
        m_window->resize(600, 1000);
        // Fixed to English because the tests compare whole messages, and set on the window before
        // the editor is built inside it.
        applyLocalizations(m_window.get(), lookupAppLocalizations(QLocale(QLocale::English)));
        auto *shown = new ServiceAreaEditor(std::move(args), m_window.get());
        shown->setGeometry(0, 0, 600, 1000);
        m_window->show();
        // Taps are aimed through the map's camera, so the helper spins the event loop, for two
        // seconds at most, until the map reports. A timeout fails the test but still returns the
        // editor.
        EXPECT_TRUE(QTest::qWaitFor([shown] { return shown->mapReady(); }, 2000));
        return shown;
    }
    static QCoro::Task<int> recordSave(ServiceAreaEditorTest *test, QList<GeoPoint> corners,
                                       std::optional<GeoPoint> shop)
    {
        // Noted ahead of the throw, so a refused save counts as a call too.
        test->m_saves.push_back({std::move(corners), shop});
        if (test->m_saveFails)
            throw std::runtime_error("refused");
        // This co_return makes the function a coroutine, so the exception above is held in the
        // task and reaches whoever awaits it instead of escaping from the call.
        co_return test->m_told;
    }
    static void settle()
    {
        // A pass handles what is pending at that moment, and its handlers may queue more; several
        // passes let such short chains run out.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static QPoint onMap(ServiceAreaEditor *editor, const GeoPoint &point)
    {
        // Uses the camera as it stands now, so a pixel has to be worked out again once the map has
        // panned. Rounding to a whole pixel also means that a tap lands near the point, not
        // exactly on it.
        return editor->map()->camera()->toScreen(point).toPoint();
    }
    static void tap(ServiceAreaEditor *editor, const GeoPoint &point)
    {
        QTest::mouseClick(editor->map(), Qt::LeftButton, {}, onMap(editor, point));
    }
    static void press(CusButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    QString snack() const
    {
        // An empty string stands for no snack bar in the current window.
        SnackPanel *bar = currentSnackBar(m_window.get());
        return bar ? bar->message() : QString();
    }

    std::unique_ptr<QWidget> m_window;
    std::vector<SaveCall> m_saves;
    int m_told = 0;
    bool m_saveFails = false;
};

TEST_F(ServiceAreaEditorTest, ATappedBowTieWarnsAndSendsNothing)
{
    ServiceAreaEditor *shown = editor({.dealerId = "d1"});
    EXPECT_EQ(shown->map()->camera()->center(), ServiceAreaEditor::kDefaultCentre);
    EXPECT_TRUE(shown->undoButton()->args().disabled);
    // Three corners make a right-angled triangle, which can be saved. The fourth, at 27.72, 85.32,
    // makes the side from kB to 27.72, 85.30 cross the closing side back to kA, at 27.71, 85.31.
    for (const GeoPoint &corner : {kA, kB, GeoPoint(27.72, 85.30)})
        tap(shown, corner);
    ASSERT_EQ(shown->points().size(), 3);
    EXPECT_FALSE(shown->saveButton()->args().disabled);
    EXPECT_FALSE(shown->crossedText()->isVisible());
    tap(shown, GeoPoint(27.72, 85.32));
    EXPECT_TRUE(shown->crossedText()->isVisible());
    EXPECT_TRUE(shown->saveButton()->args().disabled);
    press(shown->saveButton());
    // The press above tries the disabled button; calling save() directly checks that the method
    // itself turns a crossed ring away.
    launch(shown->save());
    settle();
    EXPECT_TRUE(m_saves.empty());
    // Undo takes the crossing corner away, and Save is on again.
    press(shown->undoButton());
    EXPECT_FALSE(shown->crossedText()->isVisible());
    EXPECT_FALSE(shown->saveButton()->args().disabled);
}

TEST_F(ServiceAreaEditorTest, SavesTheCornersAndTellsHowManyWereTold)
{
    struct Case
    {
        int told;
        bool fails;
        QString message;
    };
    // A count above zero is named in the message, zero gives the short one, and a refusal gives
    // the general error whatever the count.
    const Case cases[] = {
        {4, false, QStringLiteral("Area saved. Waiting customers told: 4.")},
        {0, false, QStringLiteral("Service area saved.")},
        {0, true, QStringLiteral("Something went wrong. Please try again.")},
    };
    // Each round gets a new window, so the message read at its end can't be one left over from the
    // round before.
    for (const Case &c : cases) {
        m_saves.clear();
        m_told = c.told;
        m_saveFails = c.fails;
        ServiceAreaEditor *shown = editor({.dealerId = "d1", .ring = QList<GeoPoint>{kA, kB, kC}});
        launch(shown->save());
        settle();
        ASSERT_EQ(m_saves.size(), 1u);
        EXPECT_EQ(m_saves[0].corners, (QList<GeoPoint>{kA, kB, kC}));
        EXPECT_EQ(snack(), c.message);
        // Holds for the refused round as well: the editor is free for another try and still has
        // its corners.
        EXPECT_FALSE(shown->saving());
        EXPECT_EQ(shown->points().size(), 3);
    }
}

TEST_F(ServiceAreaEditorTest, SendsTheShopOnlyOnceItMoved)
{
    const GeoPoint stored(27.71, 85.31);
    ServiceAreaEditor *shown =
        editor({.dealerId = "d1", .ring = QList<GeoPoint>{kA, kB, kC}, .shop = stored});
    EXPECT_FALSE(shown->noShopText()->isVisible());
    launch(shown->save());
    settle();
    ASSERT_EQ(m_saves.size(), 1u);
    // The stored position was passed in but not moved, so the save leaves it out.
    EXPECT_EQ(m_saves[0].shop, std::nullopt);

    press(shown->modeButton(ServiceAreaEditor::Mode::shop));
    EXPECT_TRUE(shown->modeButton(ServiceAreaEditor::Mode::shop)->args().checked);
    EXPECT_FALSE(shown->modeButton(ServiceAreaEditor::Mode::tap)->args().checked);
    // The pixel is kept because the expected position is read back from it below; after rounding
    // it need not be exactly 27.705, 85.315.
    const QPoint where = onMap(shown, GeoPoint(27.705, 85.315));
    QTest::mouseClick(shown->map(), Qt::LeftButton, {}, where);
    ASSERT_TRUE(shown->shop());
    // In shop mode a tap places the shop and adds no corner.
    EXPECT_EQ(shown->points().size(), 3);
    launch(shown->save());
    settle();
    ASSERT_EQ(m_saves.size(), 2u);
    EXPECT_EQ(m_saves[1].shop, shown->shop());
    EXPECT_EQ(*m_saves[1].shop, shown->map()->camera()->latLngAt(where));
}

TEST_F(ServiceAreaEditorTest, AMouseDragMovesTheCornerUnderIt)
{
    ServiceAreaEditor *shown = editor({.dealerId = "d1", .ring = QList<GeoPoint>{kA, kB, kC}});
    const QPointF cornerAt = shown->map()->camera()->toScreen(kB);
    // The pin stands on its point: grabbed by its head.
    const QPoint grab = (cornerAt - QPointF(0, 20)).toPoint();
    // The pointer travels 60 pixels left and 40 down, with a stop halfway so that the editor sees
    // a drag and not a single jump.
    const QPoint drop = grab + QPoint(-60, 40);
    const MapCameraPosition camera = shown->map()->camera()->position();
    QTest::mousePress(shown->map(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(shown->map(), grab + QPoint(-30, 20));
    QTest::mouseMove(shown->map(), drop);
    QTest::mouseRelease(shown->map(), Qt::LeftButton, {}, drop);
    EXPECT_EQ(shown->map()->camera()->position(), camera) << "the map did not pan";
    ASSERT_EQ(shown->points().size(), 3);
    EXPECT_EQ(shown->points()[0], kA);
    EXPECT_EQ(shown->points()[2], kC);
    // The corner shifts by the pointer's travel and does not jump to the pointer. A corner at 300,
    // 500 is grabbed at 300, 480 and dropped at 240, 520, and ends at 240, 540.
    const GeoPoint moved = shown->map()->camera()->latLngAt(cornerAt + QPointF(-60, 40));
    EXPECT_NEAR(shown->points()[1].latitude(), moved.latitude(), 1e-9);
    EXPECT_NEAR(shown->points()[1].longitude(), moved.longitude(), 1e-9);
    // A drag away from every pin pans the map.
    const QPoint open = onMap(shown, GeoPoint(27.75, 85.25));
    QTest::mousePress(shown->map(), Qt::LeftButton, {}, open);
    QTest::mouseMove(shown->map(), open + QPoint(30, 30));
    QTest::mouseMove(shown->map(), open + QPoint(60, 60));
    // The last argument delays the release by 2000 milliseconds, so the pointer rests before it
    // lets go.
    QTest::mouseRelease(shown->map(), Qt::LeftButton, {}, open + QPoint(60, 60), 2000);
    EXPECT_NE(shown->map()->camera()->position(), camera);
    // Panning changes the camera only; the corner keeps its place on the ground.
    EXPECT_EQ(shown->points()[1], moved);
}

// A closed loop of n points around centre, traced on the overlay.
QList<QPoint> loop(QPoint centre, int radius, int n)
{
    QList<QPoint> points;
    for (int i = 0; i < n; ++i) {
        // The index stops at n - 1, so the start is not repeated and a small gap is left. With
        // centre 300, 200, radius 100 and 200 points, the trace starts at 400, 200 and ends at
        // 399, 197.
        const double angle = 2 * std::numbers::pi * i / n;
        points.append(centre + QPoint(int(radius * std::cos(angle)), int(radius * std::sin(angle))));
    }
    return points;
}

// Points are in the overlay's own pixels, and the list must not be empty, since its first and last
// are read.
void trace(QWidget *overlay, const QList<QPoint> &points)
{
    QTest::mousePress(overlay, Qt::LeftButton, {}, points.first());
    for (const QPoint &point : points.mid(1))
        QTest::mouseMove(overlay, point);
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, points.last());
}

TEST_F(ServiceAreaEditorTest, ATraceBecomesCornersToAdjustAndACrossingOneWarns)
{
    ServiceAreaEditor *shown = editor({.dealerId = "d1", .ring = QList<GeoPoint>{kA, kB, kC}});
    press(shown->modeButton(ServiceAreaEditor::Mode::draw));
    ASSERT_TRUE(shown->overlay()->isVisible());
    const MapCameraPosition camera = shown->map()->camera()->position();

    // A figure eight: the warning, the corners as they were, still drawing.
    QList<QPoint> eight;
    for (int i = 0; i <= 80; ++i) {
        // The path is at 300, 200 for i = 0, 40 and 80, so it runs through its own starting point
        // halfway along and closes there.
        const double t = 2 * std::numbers::pi * i / 80;
        eight.append(QPoint(300 + int(120 * std::sin(t)), 200 + int(80 * std::sin(2 * t))));
    }
    trace(shown->overlay(), eight);
    EXPECT_EQ(snack(), QStringLiteral("The outline crosses itself. Draw it again without crossing."));
    EXPECT_EQ(shown->points(), (QList<GeoPoint>{kA, kB, kC}));
    EXPECT_EQ(shown->mode(), ServiceAreaEditor::Mode::draw);

    // The refused trace left draw mode on, so this one needs no new press of the mode button.
    trace(shown->overlay(), loop(QPoint(300, 200), 100, 200));
    EXPECT_EQ(shown->map()->camera()->position(), camera) << "tracing does not pan";
    // A usable trace replaces the corners and returns to tap mode, which also hides the overlay.
    EXPECT_EQ(shown->mode(), ServiceAreaEditor::Mode::tap);
    EXPECT_FALSE(shown->overlay()->isVisible());
    EXPECT_GE(shown->points().size(), 3);
    EXPECT_LE(shown->points().size(), 60);
    // Corners are held open: the first is not repeated at the end.
    EXPECT_NE(shown->points().last(), shown->points().first());
    EXPECT_EQ(shown->checked().fault, RingFault::none);
}

TEST_F(ServiceAreaEditorTest, ALongWigglyTraceEndsInAtMostSixtyCornersFromOneCamera)
{
    const MapCamera camera(MapCameraPosition{ServiceAreaEditor::kDefaultCentre, 13}, QSizeF(600, 400));
    QList<QPointF> wiggly;
    for (int i = 0; i < 2000; ++i) {
        const double t = 2 * std::numbers::pi * i / 2000;
        // The radius swings between 130 and 170 pixels 97 times in one turn, so the trace has far
        // more real bends than sixty corners can follow, and the limit has to hold all the same.
        const double radius = 150 + 20 * std::sin(t * 97);
        wiggly.append(QPointF(300 + radius * std::cos(t), 200 + radius * std::sin(t)));
    }
    const TracedRing traced = ringFromTrace(wiggly, camera);
    ASSERT_EQ(traced.outcome, TracedRing::Outcome::ring);
    EXPECT_GE(traced.corners.size(), 3);
    EXPECT_LE(traced.corners.size(), 60);
    // Two points enclose no area and give an outcome of their own, apart from a ring.
    EXPECT_EQ(ringFromTrace({QPointF(1, 1), QPointF(2, 2)}, camera).outcome, TracedRing::Outcome::nothing);
}

TEST_F(ServiceAreaEditorTest, ShowsOtherMerchantsAreasButNotItsOwn)
{
    const auto others = []() -> QCoro::Task<std::vector<AdminServiceAreaOutline>> {
        co_return std::vector<AdminServiceAreaOutline>{
            {.id = "d1", .displayName = "Own", .ring = {kA, kB, kC}},
            {.id = "d2", .displayName = "Neighbour", .ring = {kA, kB, GeoPoint(27.68, 85.31)}}};
    };
    ServiceAreaEditor *shown = editor({.dealerId = "d1", .loadOthers = others});
    settle();
    ASSERT_EQ(shown->others().size(), 1u);
    // The loader returns both merchants; the one whose id equals dealerId is left out.
    EXPECT_EQ(shown->others()[0].id, u"d2");
    EXPECT_TRUE(shown->othersHint()->isVisible());
    EXPECT_TRUE(shown->noShopText()->isVisible());
    QStringList ids;
    for (const MapPolygon &polygon : shown->map()->polygons())
        ids << polygon.id;
    // The editor has no corners yet, so the neighbour's is the only polygon.
    EXPECT_EQ(ids, QStringList{QStringLiteral("other_d2")});
    // With three corners its own polygon is drawn over the others.
    for (const GeoPoint &corner : {kA, kB, kC})
        tap(shown, corner);
    ids.clear();
    for (const MapPolygon &polygon : shown->map()->polygons())
        ids << polygon.id;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("other_d2"), QStringLiteral("service_area")}));

    const auto failing = []() -> QCoro::Task<std::vector<AdminServiceAreaOutline>> {
        // The co_return after it is never reached, but it makes the lambda a coroutine, so the
        // error arrives through the task like a failed request.
        throw std::runtime_error("offline");
        co_return {};
    };
    // From here on shown is gone with its window.
    ServiceAreaEditor *alone = editor({.dealerId = "d1", .loadOthers = failing});
    settle();
    EXPECT_TRUE(alone->others().empty());
    EXPECT_FALSE(alone->othersHint()->isVisible());
}

}  // namespace
}  // namespace vorna::test
