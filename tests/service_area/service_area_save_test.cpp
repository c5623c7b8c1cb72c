// The editor over the merchants' repository and the fake platform: the outlines it reads and
// the area it writes.
#include "features/admin_dealers/api/admin_dealers_repository.h"
#include "features/service_area/api/service_area_editor.h"

#include "core/bloc/owner.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/map/vorna_map.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_scope.h"
#include "l10n/lookup_app_localizations.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Runs the editor's callbacks through AdminDealersRepository, so the tests read what the fake
// server received and not what the editor handed over.
class ServiceAreaSaveTest : public AppFixture
{
protected:
    ServiceAreaSaveTest()
    {
        signIn(jwt({{"sub", "a1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
    }
    ~ServiceAreaSaveTest() override
    {
        // The editor goes before the base fixture does, and the passes after it let queued work
        // finish.
        m_window.reset();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Replaces the window of an earlier call and the editor in it. The ring and the shop play the
    // part of the stored values, so a shop given here counts as not moved.
    ServiceAreaEditor *editor(std::optional<QList<GeoPoint>> ring, std::optional<GeoPoint> shop)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(600, 1000);
        applyLocalizations(m_window.get(), lookupAppLocalizations(QLocale(QLocale::English)));
        auto *shown = new ServiceAreaEditor(
            {.dealerId = "d1",
             .ring = std::move(ring),
             .shop = shop,
             .save = [](QList<GeoPoint> corners, std::optional<GeoPoint> moved) {
                 // The id in the request path comes from this line and not from dealerId, so the
                 // two have to stay the same.
                 return AdminDealersRepository().saveServiceArea(QStringLiteral("d1"), std::move(corners), moved);
             },
             .loadOthers = [] { return AdminDealersRepository().serviceAreas(); }},
            m_window.get());
        shown->setGeometry(0, 0, 600, 1000);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitFor([shown] { return shown->mapReady(); }, 2000));
        return shown;
    }
    QList<ordered_json> puts() const
    {
        QList<ordered_json> bodies;
        for (const RecordedRequest &request : m_server.requests()) {
            // Filtered before parsing, since other requests need not carry a JSON body and parse
            // throws on text it can't read.
            if (request.method == "PUT" && request.path == "/v2/admin/dealers/d1/service-area")
                bodies << ordered_json::parse(request.body.toStdString());
        }
        return bodies;
    }
    QString snack() const
    {
        SnackPanel *bar = currentSnackBar(m_window.get());
        return bar ? bar->message() : QString();
    }

    std::unique_ptr<QWidget> m_window;
};

TEST_F(ServiceAreaSaveTest, AClockwiseTriangleIsWrittenCounterClockwiseAndTheToldAreCounted)
{
    // Three outlines, of which one should be shown: d1 is the merchant's own, and d3 goes out and
    // straight back, which leaves two corners.
    m_server.on("GET", "/v2/admin/dealers/service-areas", ScriptedResponse::json(200, R"({"items": [
        {"id": "d1", "displayName": "Own", "serviceArea": {"type": "Polygon",
            "coordinates": [[[85.30, 27.70], [85.32, 27.70], [85.31, 27.72], [85.30, 27.70]]]}},
        {"id": "d2", "displayName": "Neighbour", "serviceArea": {"type": "Polygon",
            "coordinates": [[[85.40, 27.70], [85.42, 27.70], [85.41, 27.72], [85.40, 27.70]]]}},
        {"id": "d3", "serviceArea": {"type": "Polygon", "coordinates": [[[85.4, 27.7], [85.4, 27.8], [85.4, 27.7]]]}}]})"));
    // The answers are used in turn: the first save reports four customers, the second carries no
    // count.
    m_server.onSequence("PUT", "/v2/admin/dealers/d1/service-area",
                        {ScriptedResponse::json(200, R"({"notifiedCustomers": 4})"),
                         ScriptedResponse::json(200, R"({"ok": true})")});
    const GeoPoint stored(27.71, 85.31);
    // Drawn clockwise: west, north-east, south-east.
    ServiceAreaEditor *shown = editor(QList<GeoPoint>{{27.70, 85.30}, {27.72, 85.31}, {27.70, 85.32}}, stored);
    // The outlines arrive after the editor is up, so they are waited for before they are counted.
    ASSERT_TRUE(QTest::qWaitFor([shown] { return !shown->others().empty(); }, 2000));
    ASSERT_EQ(shown->others().size(), 1u);
    EXPECT_EQ(shown->others()[0].displayName, u"Neighbour");

    runTask(shown->save());
    ASSERT_EQ(puts().size(), 1);
    // Keeps the western corner first and swaps the other two. The whole body is compared, so it
    // also shows that an unmoved shop adds no location.
    EXPECT_EQ(puts()[0].dump(),
              R"({"serviceArea":{"type":"Polygon","coordinates":[[[85.3,27.7],[85.32,27.7],[85.31,27.72],[85.3,27.7]]]}})");
    EXPECT_EQ(snack(), QStringLiteral("Area saved. Waiting customers told: 4."));

    // The shop moved: its position goes with the area.
    const GeoPoint moved(27.705, 85.315);
    shown->setMode(ServiceAreaEditor::Mode::shop);
    // Sets the shop directly, without a pixel in between, so the request can be compared with the
    // exact numbers.
    shown->tapAt(moved);
    runTask(shown->save());
    ASSERT_EQ(puts().size(), 2);
    EXPECT_EQ(puts()[1]["location"], ordered_json({{"lat", 27.705}, {"lng", 85.315}}));
    // With no notifiedCustomers in the answer the message is the one for nobody told.
    EXPECT_EQ(snack(), QStringLiteral("Service area saved."));
}

}  // namespace
}  // namespace vorna::test
