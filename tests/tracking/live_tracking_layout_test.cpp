// The live tracking layout mounted under a stand-in host page with a real track holder on the
// fake server: the headline table, route progress, chips, agent row, share panel and sheet.
#include "features/tracking/presentation/cubit/delivery_track_cubit.h"
#include "features/tracking/presentation/live_tracking_layout.h"
#include "features/tracking/presentation/widgets/eta_header.h"
#include "features/tracking/presentation/widgets/live_delivery_map.h"
#include "features/tracking/presentation/widgets/route_progress.h"
#include "features/tracking/presentation/widgets/share_panel.h"
#include "features/tracking/presentation/widgets/track_pill.h"
#include "features/tracking/presentation/widgets/tracking_sheet.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"

#include "fake_platform_channel.h"
#include "tracking_root.h"

#include <vorna/channel_names.h>

#include <nlohmann/json.hpp>

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>
#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Drives the live tracking layout from JSON tracks, partly through plain functions and partly as a
// mounted widget. The headline, progress and stale rules are checked on the content computed from
// a loaded state, which needs no layout. The other tests go through the fixture: it scripts the
// server's answer, starts the track holder, waits for the loaded state and only then mounts the
// layout. Share tests also script the platform's sharing channel before they click, and the sheet
// test sends real mouse and wheel events.
constexpr const char *kLayoutTrackPath = "/v2/orders/o1/track";
constexpr const char *kLayoutSharePath = "/v2/orders/o1/track/share";

// Makes a loaded state straight from JSON, without a server or a track holder, so that a test can
// set the reconnecting flag itself.
DeliveryTrackLoaded loaded(const char *json, bool reconnecting = false)
{
    return {.track = DeliveryTrackModel::fromMap(ordered_json::parse(json)),
            .reconnecting = reconnecting};
}

// The live track of the examples: 754 s and 2600 m to go of a 5200 m route.
const char *const kLiveTrack = R"({"state": "live", "vehicle": "motorcycle",
    "agent": {"name": "Hari Thapa", "phone": "9800000009"},
    "position": {"lat": 27.70, "lng": 85.30, "at": "2026-03-01T04:15:00Z", "ageSeconds": 12},
    "destination": {"lat": 27.71, "lng": 85.31},
    "route": {"polyline": "_p~iF~ps|U_ulLnnqC", "distanceM": 5200},
    "progress": {"remainingM": 2600, "remainingS": 754, "approx": true}})";

// The track holder is fixed to order o1, which is the order in both scripted paths. Another id
// would ask for a path that these tests don't script.
class LiveTrackingLayoutTest : public TrackingWidgetTest
{
protected:
    // The server has to be scripted before start(), since starting triggers the fetch. The layout
    // is mounted after the loaded state has arrived, so its first build already has a track.
    LiveTrackingLayout *open(const char *track, LiveTrackingCards cards = {})
    {
        m_server.on("GET", kLayoutTrackPath, ScriptedResponse::json(200, track));
        m_cubit.start();
        // An EXPECT and not an ASSERT, because the fatal form returns without a value and can't be
        // used in a function that returns a pointer.
        EXPECT_TRUE(waitUntil([&] { return m_cubit.state().is<DeliveryTrackLoaded>(); }));
        // A test that passes no card builder gets one that records its arguments and returns a
        // bare widget. Tests can then check what was asked for without the real agent card.
        if (!cards.agentCard) {
            cards.agentCard = [this](const QString &name, const QString &phone,
                                     const QString &vehicle) {
                m_agentCards.push_back({name, phone, vehicle});
                return new QWidget(&m_root->window);
            };
        }
        // The cards are moved out inside the builder, so it can be called only once per open().
        LiveTrackingLayout *layout = mount<LiveTrackingLayout>(
            [&](QWidget *host) { return new LiveTrackingLayout(m_cubit, std::move(cards), host); });
        // A fixed size makes the sheet heights and the chip's line breaks repeatable. Settling
        // lets the resize reach the layout before a test measures it.
        m_root->window.resize(420, 860);
        AppRootStandIn::settle();
        return layout;
    }
    // Empty while no snack bar is shown, so a wait can poll it before the message appears.
    QString snack(QWidget *context) const
    {
        const SnackPanel *panel = currentSnackBar(context);
        return panel ? panel->message() : QString();
    }

    DeliveryTrackCubit m_cubit{QStringLiteral("o1")};
    std::vector<std::tuple<QString, QString, QString>> m_agentCards;
};

// The cases set several conditions at once to show which wins. A delivered end beats a position
// and a time, arrival beats the remaining time, and a waiting state or a missing position beats
// any estimate. The time comes next, and "On the way" is left for a live track with a position but
// no time.
TEST_F(LiveTrackingLayoutTest, TheHeadlineFollowsTheFirstRowThatApplies)
{
    using Content = EtaHeader::Content;
    const QWidget *context = &m_root->window;
    const QString waiting = QStringLiteral("Your rider is getting ready");
    const struct
    {
        DeliveryTrackLoaded state;
        QString headline;
        QString line;
        // The approx flag defaults to true when the document omits it, so the arriving,
        // waiting-state and delivered rows expect no note in spite of it. The live row without a
        // position does keep the note.
        bool note;
    } cases[] = {
        {loaded(kLiveTrack), "About 13 min away", "2.6 km left", true},
        {loaded(R"({"state": "live", "position": {"lat": 1, "lng": 2, "at": "2026-03-01T04:15:00Z"},
                    "progress": {"remainingM": 2600, "remainingS": 754, "approx": false}})"),
         "13 min away", "2.6 km left", false},
        {loaded(R"({"state": "live", "position": {"lat": 1, "lng": 2, "at": "2026-03-01T04:15:00Z"},
                    "progress": {"remainingS": 754, "arrived": true}})"),
         "Arriving now", "They are outside — look out for a call", false},
        {loaded(
             R"({"state": "waiting", "position": {"lat": 1, "lng": 2, "at": "2026-03-01T04:15:00Z"},
                    "progress": {"remainingS": 754}})"),
         waiting, "The map starts moving as soon as they set off.", false},
        {loaded(R"({"state": "live", "progress": {"remainingS": 754}})"), waiting,
         "The map starts moving as soon as they set off.", true},
        {loaded(R"({"state": "live", "position": {"lat": 1, "lng": 2, "at": "2026-03-01T04:15:00Z"},
                    "progress": {"remainingM": 400}})"),
         "On the way", "Your cylinder is out for delivery", true},
        {loaded(R"({"state": "live", "position": {"lat": 1, "lng": 2, "at": "2026-03-01T04:15:00Z"},
                    "progress": {"remainingS": 3700}})"),
         "About 1 h 2 min away", "", true},
        {loaded(R"({"state": "ended", "endReason": "delivered",
                    "position": {"lat": 1, "lng": 2, "at": "2026-03-01T04:15:00Z", "stale": true,
                                 "ageSeconds": 300},
                    "route": {"polyline": "_p~iF~ps|U", "distanceM": 100},
                    "progress": {"remainingM": 0, "remainingS": 0}})"),
         "Delivered", "Your cylinder was delivered", false},
    };
    for (const auto &testCase : cases) {
        const Content content = EtaHeader::contentFor(context, testCase.state);
        EXPECT_EQ(content.headline, testCase.headline);
        EXPECT_EQ(content.line, testCase.line) << testCase.headline.toStdString();
        EXPECT_EQ(content.estimateNote, testCase.note) << testCase.headline.toStdString();
    }
    // Index 7 is the delivered row, so a row inserted before it shifts this index. Its document
    // would otherwise give a full progress bar and a stale age of 300 / 60 = 5 minutes; the
    // delivered end suppresses both.
    const Content delivered = EtaHeader::contentFor(context, cases[7].state);
    EXPECT_TRUE(delivered.delivered);
    EXPECT_EQ(delivered.progress, std::nullopt);
    EXPECT_EQ(delivered.staleMinutes, std::nullopt);
}

TEST_F(LiveTrackingLayoutTest, RouteProgressAndTheStaleAndReconnectingChips)
{
    const QWidget *context = &m_root->window;
    // The polyline only has to be non-empty here, because a route with an empty one is read as no
    // route at all and would hide the distance.
    const auto progressOf = [&](const char *route, const char *progress) {
        const QString json = QStringLiteral(R"({"state": "live", "route": %1, "progress": %2})")
                                 .arg(QString::fromUtf8(route), QString::fromUtf8(progress));
        return EtaHeader::contentFor(context, loaded(json.toUtf8().constData())).progress;
    };
    // The fraction is the part already travelled: 1 - 1250 / 5000 = 0.75.
    EXPECT_EQ(progressOf(R"({"polyline": "a", "distanceM": 5000})", R"({"remainingM": 1250})"),
              0.75);
    // After a detour more can remain than the whole route: 1 - 6000 / 5000 = -0.2, held at 0.
    EXPECT_EQ(progressOf(R"({"polyline": "a", "distanceM": 5000})", R"({"remainingM": 6000})"), 0);
    // A route of length 0 gives no fraction, which also avoids dividing by it.
    EXPECT_EQ(progressOf(R"({"polyline": "a", "distanceM": 0})", R"({"remainingM": 10})"),
              std::nullopt);
    EXPECT_EQ(progressOf(R"({"polyline": "a", "distanceM": 5000})", R"({})"), std::nullopt);
    // Comparisons with NaN are false, so an ordinary clamp would let it through to the painting.
    // It has to be caught separately.
    EXPECT_EQ(RouteProgress::heldFraction(std::nan("")), 0);

    const auto staleOf = [&](int age) {
        const QString json = QStringLiteral(R"({"state": "live", "position": {"lat": 1, "lng": 2,
                "at": "2026-03-01T04:15:00Z", "stale": true, "ageSeconds": %1}})")
                                 .arg(age);
        return EtaHeader::contentFor(context, loaded(json.toUtf8().constData())).staleMinutes;
    };
    // Half a minute still reads as 1, never as 0 minutes ago. 125 / 60 is about 2, and 600000 / 60
    // = 10000 is held at 999.
    EXPECT_EQ(staleOf(30), 1);
    EXPECT_EQ(staleOf(125), 2);
    EXPECT_EQ(staleOf(600000), 999);

    LiveTrackingLayout *layout = open(R"({"state": "live", "position": {"lat": 1, "lng": 2,
        "at": "2026-03-01T04:15:00Z", "stale": true, "ageSeconds": 125}})");
    EtaHeader *header = layout->header();
    EXPECT_TRUE(header->staleChip()->isVisible());
    EXPECT_EQ(header->staleChip()->args().label, u"Last seen 2 min ago");
    EXPECT_FALSE(header->reconnectingChip()->isVisible());
    // Set on the header directly, so the reconnecting state needs no failing server. This track is
    // 2600 m from the end of a 5200 m route, hence the fraction 1 - 0.5 = 0.5 below.
    header->setState(loaded(kLiveTrack, true));
    EXPECT_TRUE(header->reconnectingChip()->isVisible());
    EXPECT_EQ(header->reconnectingChip()->args().label, u"Reconnecting…");
    EXPECT_TRUE(header->progress()->isVisible());
    EXPECT_EQ(header->progress()->fraction(), 0.5);
}

TEST_F(LiveTrackingLayoutTest, AChipNarrowerThanItsLabelWrapsBetweenWordsInsideTheSheet)
{
    LiveTrackingLayout *layout = open(R"({"state": "live", "position": {"lat": 1, "lng": 2,
        "at": "2026-03-01T04:15:00Z", "stale": true, "ageSeconds": 125}})");
    TrackPill *chip = layout->header()->staleChip();
    // Measured while the whole label fits on one line, as the width check after it confirms. The
    // wrapped height is compared with this one.
    const int oneLine = chip->height();
    EXPECT_EQ(chip->width(), chip->sizeHint().width());
    // Larger text and a narrower window together make the label wider than the sheet.
    chip->setTextScale(2.0);
    m_root->window.resize(240, 860);
    AppRootStandIn::settle();
    const QScrollArea *list = layout->sheet()->list();
    // The content must not outgrow the viewport, or the sheet would have to scroll sideways.
    EXPECT_LE(list->widget()->width(), list->viewport()->width());
    EXPECT_LT(chip->width(), chip->sizeHint().width());
    EXPECT_GE(chip->width(), chip->minimumSizeHint().width()) << "no narrower than a word";
    // Doubling the text alone can at most double the height, so anything above that proves a
    // second line.
    EXPECT_GT(chip->height(), 2 * oneLine);
    // The layout must give the chip the height that belongs to its final width; a height taken
    // from the one-line hint would cut off the lower lines.
    EXPECT_EQ(chip->height(), chip->heightForWidth(chip->width()));
}

TEST_F(LiveTrackingLayoutTest, ALiveTrackShowsItsHeadlineAgentAndSharePanel)
{
    // The order names another agent, Ram, so the card check below also shows that the track's own
    // agent comes first.
    LiveTrackingLayout *layout = open(kLiveTrack, {.assignedAgentName = QStringLiteral("Ram")});
    const QStringList texts = shownTexts(layout);
    EXPECT_TRUE(texts.contains(u"About 13 min away"));
    EXPECT_TRUE(texts.contains(u"2.6 km left"));
    EXPECT_TRUE(texts.contains(u"Estimated. It firms up once your rider is on the road."));
    EXPECT_TRUE(texts.contains(u"Share live tracking"));
    // Stops the test here if no card was built, since back() on an empty vector is undefined. The
    // last card is compared because the row may be built more than once.
    ASSERT_FALSE(m_agentCards.empty());
    EXPECT_EQ(m_agentCards.back(),
              std::make_tuple(QStringLiteral("Hari Thapa"), QStringLiteral("9800000009"),
                              QStringLiteral("Motorcycle")));
    EXPECT_NE(layout->agentRow(), nullptr);
    EXPECT_TRUE(layout->sharePanel()->shareButton()->isVisible());
    // No link has been made yet, so there is nothing to stop.
    EXPECT_FALSE(layout->sharePanel()->stopButton()->isVisible());
    // The map has the rider and the door; the sheet rests at 0.38 of the height.
    EXPECT_EQ(layout->map()->markers().size(), 2);
    EXPECT_EQ(layout->sheet()->extent(), 0.38);
    // The widget is taller than the visible sheet by its shadow, which is subtracted first. The
    // tolerance of 1 covers rounding to whole pixels: 0.38 of 860 would be 326.8.
    EXPECT_NEAR(layout->sheet()->height() - TrackingSheet::kShadow, 0.38 * layout->height(), 1);

    // The track's agent without a phone: the order's phone stands in.
    const auto contact = LiveTrackingLayout::agentContact(
        DeliveryTrackModel::fromMap(ordered_json::parse(R"({"agent": {"name": ""}})")),
        {.assignedAgentName = QStringLiteral("Ram"), .assignedAgentPhone = QStringLiteral("98")});
    // An empty name counts as missing, so the name falls back to the order's agent as well as the
    // phone.
    EXPECT_EQ(contact, std::make_pair(QStringLiteral("Ram"), QStringLiteral("98")));
}

TEST_F(LiveTrackingLayoutTest, ADeliveredTrackShowsNoAgentNoShareAndNoProgress)
{
    // The document still carries an agent, a stale position and a route with 10 of 100 m left.
    // Everything hidden below is hidden because of the delivered end, not for lack of data.
    LiveTrackingLayout *layout = open(R"({"state": "ended", "endReason": "delivered",
        "agent": {"name": "Hari", "phone": "98"},
        "position": {"lat": 1, "lng": 2, "at": "2026-03-01T04:15:00Z", "stale": true},
        "route": {"polyline": "_p~iF~ps|U", "distanceM": 100}, "progress": {"remainingM": 10}})");
    EXPECT_EQ(layout->header()->headline()->text(), u"Delivered");
    EXPECT_FALSE(layout->header()->progress()->isVisible());
    EXPECT_FALSE(layout->header()->staleChip()->isVisible());
    // The agent row is absent altogether, while the share panel exists and is merely not visible.
    EXPECT_EQ(layout->agentRow(), nullptr);
    EXPECT_FALSE(layout->sharePanel()->isVisible());
}

TEST_F(LiveTrackingLayoutTest, NoAgentAnywhereShowsNoAgentRow)
{
    LiveTrackingLayout *layout = open(R"({"state": "waiting"})");
    EXPECT_EQ(layout->agentRow(), nullptr);
    // open() installed the recording builder, so an empty list means that no card was requested.
    EXPECT_TRUE(m_agentCards.empty());
}

TEST_F(LiveTrackingLayoutTest, SharingCopiesTheTextOrTheLinkAndStoppingHidesStop)
{
    FakePlatformChannel sharing(QString::fromLatin1(channels::kSharing));
    // The channel reports success with a raw result that says the text went to the clipboard. This
    // is what makes the message "Copied" further down.
    sharing.on(QStringLiteral("share"), [](const ordered_json &) {
        return ordered_json{{"status", "success"}, {"raw", "copiedToClipboard"}};
    });
    // Two answers in order, one for each click on share: first a link, then an object without one.
    m_server.onSequence("POST", kLayoutSharePath,
                        {ScriptedResponse::json(200, R"({"url": "https://v.app/t/1"})"),
                         ScriptedResponse::json(200, R"({})")});
    LiveTrackingLayout *layout = open(kLiveTrack);
    SharePanel *panel = layout->sharePanel();
    QTest::mouseClick(panel->shareButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sharing.callCount(QStringLiteral("share")) == 1; }));
    EXPECT_EQ(sharing.calls()[0].arguments["text"],
              "Follow my gas delivery live: https://v.app/t/1");
    // The call count shows that the channel was asked, not that its answer has reached the panel.
    // Settling comes before the button and the message are read.
    AppRootStandIn::settle();
    EXPECT_TRUE(panel->stopButton()->isVisible());
    EXPECT_EQ(snack(panel), u"Copied");

    // The second answer has no link: a failed share, nothing copied.
    QTest::mouseClick(panel->shareButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return snack(panel) == u"Could not make the link. Try again."; }));
    // Still the one call from the first click: without a link the platform is not asked to share.
    EXPECT_EQ(sharing.callCount(QStringLiteral("share")), 1u);

    m_server.on("DELETE", kLayoutSharePath, ScriptedResponse::json(200, "{}"));
    QTest::mouseClick(panel->stopButton(), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return snack(panel) == u"Sharing is off. Old links no longer work."; }));
    EXPECT_FALSE(panel->stopButton()->isVisible());
}

TEST_F(LiveTrackingLayoutTest, WithoutAShareServiceTheLinkAloneIsCopied)
{
    // The channel is there but has no answer scripted for "share", which sends the panel to its
    // own clipboard fallback.
    FakePlatformChannel sharing(QString::fromLatin1(channels::kSharing));
    m_server.on("POST", kLayoutSharePath,
                ScriptedResponse::json(200, R"({"url": "https://v.app/t/2"})"));
    LiveTrackingLayout *layout = open(kLiveTrack);
    // The clipboard is shared by the whole process, so text left by an earlier test could
    // otherwise satisfy the last check.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(layout->sharePanel()->shareButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return snack(layout->sharePanel()) == u"Link copied"; }));
    // The bare link, without the sentence that the share service receives.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"https://v.app/t/2");
}

TEST_F(LiveTrackingLayoutTest, TheSheetSnapsUnderTheMouseAndTheWheel)
{
    // The stops are 0.2, 0.38 and 0.92. 0.3 is 0.1 from the first and 0.08 from the second, so it
    // goes to 0.38; 0.7 is 0.32 from 0.38 and 0.22 from 0.92.
    EXPECT_EQ(TrackingSheet::nearestSnap(0.1), 0.2);
    EXPECT_EQ(TrackingSheet::nearestSnap(0.3), 0.38);
    EXPECT_EQ(TrackingSheet::nearestSnap(0.7), 0.92);
    LiveTrackingLayout *layout = open(kLiveTrack);
    TrackingSheet *sheet = layout->sheet();
    QWidget *background = sheet->list()->widget();
    const QPoint start(background->width() / 2, 4);
    // Dragged up by 0.3 of the height and let go: 0.68 snaps to 0.92.
    QTest::mousePress(background, Qt::LeftButton, {}, start);
    // Built by hand so that the move carries the left button as still held. Its y is 4 minus 0.3
    // of the height, which is negative: the pointer has left the widget that took the press, as in
    // a real upward drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(start) - QPointF(0, 0.3 * layout->height()),
                     background->mapToGlobal(QPointF(start) - QPointF(0, 0.3 * layout->height())),
                     Qt::NoButton, Qt::LeftButton, {});
    // sendEvent delivers at once, so the extent can be read on the next line, before any snapping.
    QCoreApplication::sendEvent(background, &move);
    EXPECT_NEAR(sheet->extent(), 0.68, 0.01);
    // At a height of 860 this release point alone would mean 0.38 + 200 / 860 = 0.61, which is
    // nearer to 0.38. Ending at 0.92 shows that the snap starts from the last move's 0.68.
    QTest::mouseRelease(background, Qt::LeftButton, {}, start - QPoint(0, 200));
    AppRootStandIn::settle();
    EXPECT_EQ(sheet->extent(), 0.92);
    EXPECT_NEAR(sheet->height() - TrackingSheet::kShadow, 0.92 * layout->height(), 1);
    // Held within 0.2 and 0.92 while dragged.
    sheet->dragStart(0);
    // Positions grow downwards, so a large positive move shrinks the sheet. It stops at the lowest
    // extent instead of closing completely.
    sheet->dragMove(5000);
    EXPECT_EQ(sheet->extent(), 0.2);
    sheet->dragEnd();
    AppRootStandIn::settle();
    EXPECT_EQ(sheet->extent(), 0.2);
    // The wheel towards the user opens the sheet a step; away at the top closes it.
    QWheelEvent down(QPointF(10, 10), sheet->list()->viewport()->mapToGlobal(QPointF(10, 10)), {},
                     QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    // One wheel notch is 120, and a negative value is a turn towards the user. It is sent to the
    // viewport, where a scroll area receives its wheel events.
    QCoreApplication::sendEvent(sheet->list()->viewport(), &down);
    AppRootStandIn::settle();
    EXPECT_EQ(sheet->extent(), 0.38);
    QWheelEvent up(QPointF(10, 10), sheet->list()->viewport()->mapToGlobal(QPointF(10, 10)), {},
                   QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    // The list is at its top and can't scroll further up, so the notch moves the sheet down one
    // stop.
    QCoreApplication::sendEvent(sheet->list()->viewport(), &up);
    AppRootStandIn::settle();
    EXPECT_EQ(sheet->extent(), 0.2);
}

}  // namespace
}  // namespace vorna::test
