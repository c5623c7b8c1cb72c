// The tracking page over a fake track holder, and the rules of its cards.
#include "features/order/presentation/views/tracking/agent_card.h"
#include "features/order/presentation/views/tracking/live_tracking_page.h"
#include "features/order/presentation/views/tracking/timeline_card.h"
#include "features/order/presentation/views/tracking/tracking_texts.h"

#include "core/bloc/listener_list.h"
#include "core/widget/kit/kit_text.h"

#include "orders_root.h"

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using Snapshot = TrackFeedSnapshot;

// Records what the page asks of its holder; the test publishes snapshots.
class FakeTrackFeed final : public TrackFeed
{
public:
    // The counts live outside the feed, in the fixture, because the page owns the feed and may
    // destroy it. That is how closes can still be read after the page is gone.
    struct Calls
    {
        QString orderId;
        int starts = 0, pauses = 0, resumes = 0, closes = 0, liveViews = 0;
        QString liveAgent{};
    };

    explicit FakeTrackFeed(Calls &calls)
        : m_calls(calls)
    {}

    const Snapshot &snapshot() const override { return m_snapshot; }
    Subscription listen(std::function<void(const Snapshot &)> listener) override
    {
        return m_listeners->add(std::move(listener));
    }
    void start() override { ++m_calls.starts; }
    void pause() override { ++m_calls.pauses; }
    void resume() override { ++m_calls.resumes; }
    void close() override { ++m_calls.closes; }
    // Takes over the summary and timeline widgets in parts. A real view would show them; this one
    // deletes them, and hands back an empty widget owned by parent.
    QWidget *makeLiveView(TrackLiveViewParts parts, QWidget *parent) override
    {
        ++m_calls.liveViews;
        m_calls.liveAgent = parts.assignedAgentName;
        auto *view = new QWidget(parent);
        delete parts.summary;
        delete parts.timeline;
        return view;
    }

    void publish(Snapshot snapshot)
    {
        // Stored before the listeners run, so a listener that calls snapshot() sees the same state
        // it was just told about.
        m_snapshot = snapshot;
        m_listeners->notify(m_snapshot);
    }

private:
    Calls &m_calls;
    Snapshot m_snapshot;
    std::shared_ptr<ListenerList<Snapshot>> m_listeners =
        std::make_shared<ListenerList<Snapshot>>();
};

class LiveTrackingPageTest : public OrdersPageTest
{
protected:
    // The factory has to be in the window's scope before open(), since the page gets its feed from
    // there. Members are built before this body runs, so m_factory already exists although it is
    // declared further down.
    LiveTrackingPageTest() { ProviderScope::of(&m_root->window).provide(&m_factory); }
    LiveTrackingPage *open(const ordered_json &json)
    {
        m_root->open(QStringLiteral("/LiveTrackingPage"), OrderV2Model::fromMap(json));
        return page<LiveTrackingPage>();
    }
    QStringList texts(const QWidget *widget) const
    {
        QStringList all;
        for (const KitText *text : widget->findChildren<KitText *>())
            all << text->text();
        return all;
    }

    FakeTrackFeed::Calls m_calls;
    // Borrowed from the page that owns the feed: set when the factory runs during open(), and not
    // to be used once that page is gone.
    FakeTrackFeed *m_feed = nullptr;
    // Each call notes the order id, keeps a raw pointer for publish() and gives the feed itself
    // away to the caller.
    TrackFeedFactory m_factory{[this](const QString &orderId) {
        m_calls.orderId = orderId;
        auto feed = std::make_unique<FakeTrackFeed>(m_calls);
        m_feed = feed.get();
        return feed;
    }};
};

TEST(LiveTrackingRulesTest, TheLiveMapStandsInOnlyForARunningOrDeliveredTrack)
{
    using State = Snapshot::State;
    // A live state is not enough while the phase is loading or error. Once loaded, waiting and
    // live qualify at once, but an ended track needs both the "delivered" reason and a position;
    // the last two rows each lack one of these.
    const struct
    {
        Snapshot snapshot;
        bool live;
    } cases[] = {
        {{.phase = Snapshot::Phase::loading, .state = State::live}, false},
        {{.phase = Snapshot::Phase::error, .state = State::live}, false},
        {{.phase = Snapshot::Phase::loaded, .state = State::off}, false},
        {{.phase = Snapshot::Phase::loaded, .state = State::idle}, false},
        {{.phase = Snapshot::Phase::loaded, .state = State::waiting}, true},
        {{.phase = Snapshot::Phase::loaded, .state = State::live}, true},
        {{.phase = Snapshot::Phase::loaded,
          .state = State::ended,
          .endReason = QStringLiteral("delivered"),
          .hasPosition = true},
         true},
        {{.phase = Snapshot::Phase::loaded,
          .state = State::ended,
          .endReason = QStringLiteral("delivered")},
         false},
        {{.phase = Snapshot::Phase::loaded,
          .state = State::ended,
          .endReason = QStringLiteral("cancelled"),
          .hasPosition = true},
         false},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(showsLiveMap(testCase.snapshot), testCase.live);
}

TEST_F(LiveTrackingPageTest, ArrivalTextsFollowThePhaseAndTheInjectedClock)
{
    // One reading of the clock serves both for building the arrival time and for the call, so the
    // difference is exactly the seconds in the table.
    const QDateTime now = m_clock.now();
    // Seconds are cut down to whole minutes: 90 gives 1, 30 gives 0 and so "Now", as does a time
    // already past. An hour stays "60 min". Without an arrival time there is no text in transit,
    // while arrived and delivered have their own text whatever the time.
    const struct
    {
        LiveTrackPhase phase;
        std::optional<qint64> etaInSeconds;
        std::optional<QString> text;
    } cases[] = {
        {LiveTrackPhase::transit, 90, QStringLiteral("1 min")},
        {LiveTrackPhase::transit, 30, QStringLiteral("Now")},
        {LiveTrackPhase::transit, -300, QStringLiteral("Now")},
        {LiveTrackPhase::transit, 3600, QStringLiteral("60 min")},
        {LiveTrackPhase::transit, std::nullopt, std::nullopt},
        {LiveTrackPhase::arrived, std::nullopt, QStringLiteral("Now")},
        {LiveTrackPhase::delivered, 90, QStringLiteral("Delivered")},
    };
    for (const auto &testCase : cases) {
        const std::optional<QDateTime> eta =
            testCase.etaInSeconds ? std::optional(now.addSecs(*testCase.etaInSeconds))
                                  : std::nullopt;
        EXPECT_EQ(trackEtaText(&m_root->window, testCase.phase, eta, now), testCase.text);
    }
    // An order that is merely accepted already counts as in transit.
    EXPECT_EQ(liveTrackPhaseFor(QStringLiteral("accepted")), LiveTrackPhase::transit);
    EXPECT_EQ(liveTrackPhaseFor(QStringLiteral("arrived")), LiveTrackPhase::arrived);
}

TEST_F(LiveTrackingPageTest, InitialsSummaryGridAndTimelineSteps)
{
    // The first letters of at most two words, in capitals: the third word of "ram bahadur thapa"
    // adds nothing. A name that is empty or all spaces becomes "?".
    const std::pair<const char *, const char *> initials[] = {
        {"   ", "?"}, {"sita", "S"}, {"ram bahadur thapa", "RB"}, {"", "?"}};
    for (const auto &[name, shown] : initials)
        EXPECT_EQ(agentInitials(QString::fromUtf8(name)), QString::fromUtf8(shown)) << name;

    const auto summary = [this](const char *lines) {
        return orderGoodsSummary(&m_root->window,
                                 OrderV2Model::fromMap(ordered_json::parse(lines)));
    };
    // The fee line is left out, so a single goods line remains and its quantity is shown.
    EXPECT_EQ(
        summary(R"({"lines": [{"kind": "refill_exchange", "qty": 2}, {"kind": "delivery_fee"}]})"),
        QStringLiteral("Cylinder exchange x2"));
    // With several goods lines the first is named and the rest are counted as lines, not pieces: 3
    // - 1 = 2 gives "+2".
    EXPECT_EQ(summary(R"({"lines": [{"kind": "new_cylinder"}, {"kind": "half_refill"},
                                    {"kind": "refill_exchange"}]})"),
              QStringLiteral("New cylinder +2"));
    // An order of fees alone has no summary at all, which is different from an empty text.
    EXPECT_EQ(summary(R"({"lines": [{"kind": "delivery_fee"}]})"), std::nullopt);

    // The figures fit a grid with a line every 26 from 0: 11 x 26 = 286 is the twelfth upright,
    // and the next, 312, would pass the width of 300. Across, 7 x 26 = 182 is the eighth, and 208
    // would pass 190. Start and end mirror each other through the centre, (150, 95).
    const TrackRouteScene scene = TrackRouteScene::forArea(QSizeF(300, 190));
    EXPECT_EQ(scene.verticalLines.size(), 12u);
    EXPECT_EQ(scene.verticalLines.back(), 286);
    EXPECT_EQ(scene.horizontalLines.size(), 8u);
    EXPECT_EQ(scene.horizontalLines.back(), 182);
    EXPECT_EQ(scene.start, QPointF(30, 150));
    EXPECT_EQ(scene.end, QPointF(270, 40));
    EXPECT_EQ(scene.agentInTransit, QPointF(165, 62));

    // The cards are on the stack yet have the window as parent. They are destroyed at the end of
    // the test, before the window, and leave its child list then, so the window does not delete
    // them again.
    TimelineCard transit(LiveTrackPhase::transit, &m_root->window);
    EXPECT_EQ(transit.stepNames(), (QStringList{"Dispatched, done", "Out for delivery, in progress",
                                                "Delivered, not yet"}));
    TimelineCard delivered(LiveTrackPhase::delivered, &m_root->window);
    EXPECT_EQ(delivered.stepNames(),
              (QStringList{"Dispatched, done", "Out for delivery, done", "Delivered, done"}));
}

TEST_F(LiveTrackingPageTest, ThePageLoadsItsHolderAndPausesItWhileTheWindowIsMinimised)
{
    ordered_json order = orderJson(
        "o9", "out_for_delivery", {{"assignedAgent", {{"name", "hari"}, {"phone", "9800000009"}}}});
    // Qt::ISODate drops milliseconds, so the parsed time can lie up to a second early. Ninety
    // seconds leaves room for that: 89 still reads "1 min".
    order["delivery"] = {{"etaAt", m_clock.now().addSecs(90).toString(Qt::ISODate).toStdString()}};
    LiveTrackingPage *shown = open(order);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(m_calls.orderId, u"o9");
    EXPECT_EQ(m_calls.starts, 1);
    // Nothing has been published yet, so the page is working from the feed's default snapshot.
    EXPECT_TRUE(shown->showsLoading());
    // Loaded but off: loading ends, and as no live map is due the classic body has to carry the
    // status, arrival time and agent.
    m_feed->publish({.phase = Snapshot::Phase::loaded, .state = Snapshot::State::off});
    EXPECT_FALSE(shown->showsLoading());
    const QStringList body = texts(shown->classicBody());
    EXPECT_TRUE(body.contains(u"On the way"));
    EXPECT_TRUE(body.contains(u"1 min"));
    EXPECT_TRUE(body.contains(u"hari"));
    ASSERT_NE(shown->classicBody()->findChild<AgentCard *>(), nullptr);
    EXPECT_EQ(shown->classicBody()->findChild<AgentCard *>()->initials(), u"H");

    // Opening the page may already have paused or resumed the feed, so the checks below compare
    // with these counts instead of fixed numbers.
    const int pauses = m_calls.pauses;
    const int resumes = m_calls.resumes;
    // Hidden (as minimised on a desktop without a task bar): no track request until shown.
    m_root->window.hide();
    AppRootStandIn::settle();
    EXPECT_EQ(m_calls.pauses, pauses + 1);
    // Hiding must not also resume the feed, or requests would go on behind a hidden window.
    EXPECT_EQ(m_calls.resumes, resumes);
    m_root->window.show();
    AppRootStandIn::settle();
    EXPECT_EQ(m_calls.resumes, resumes + 1);
    m_root->navigator->pop();
    // A widget given to deleteLater() stays alive until its DeferredDelete event is delivered,
    // which ordinary event processing inside a test may not do. Sending those events here makes
    // sure the page is gone before closes is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_calls.closes, 1);
}

TEST_F(LiveTrackingPageTest, ARunningTrackShowsTheHoldersLiveViewAndOthersTheClassicBody)
{
    LiveTrackingPage *shown = open(orderJson(
        "o9", "out_for_delivery", {{"assignedAgent", {{"name", "hari"}, {"phone", "98"}}}}));
    m_feed->publish({.phase = Snapshot::Phase::loaded, .state = Snapshot::State::live});
    ASSERT_NE(shown->liveView(), nullptr);
    EXPECT_EQ(m_calls.liveAgent, u"hari");
    // Going from live to waiting still calls for the map, so the view already made must stay; a
    // second makeLiveView() would raise the count to 2.
    m_feed->publish({.phase = Snapshot::Phase::loaded, .state = Snapshot::State::waiting});
    EXPECT_NE(shown->liveView(), nullptr);
    EXPECT_EQ(m_calls.liveViews, 1) << "one live view for the page's life";
    // Once the track is off the page gives up the live view, and liveView() returns null while the
    // classic body comes back.
    m_feed->publish({.phase = Snapshot::Phase::loaded, .state = Snapshot::State::off});
    EXPECT_EQ(shown->liveView(), nullptr);
    EXPECT_TRUE(shown->classicBody()->isVisible());
}

TEST_F(LiveTrackingPageTest, ADeliveredOrderShowsNoAgentAndEveryStepDone)
{
    LiveTrackingPage *shown = open(orderJson(
        "o9", "delivered", {{"assignedAgent", {{"name", "hari"}, {"phone", "9800000009"}}}}));
    // The track itself failed to load, so what the page says here must come from the order's own
    // status.
    m_feed->publish({.phase = Snapshot::Phase::error});
    const QStringList body = texts(shown->classicBody());
    EXPECT_TRUE(body.contains(u"Your cylinder was delivered"));
    // The order does name an agent; it is the delivered status that keeps the card away.
    EXPECT_EQ(shown->classicBody()->findChild<AgentCard *>(), nullptr);
    EXPECT_EQ(shown->classicBody()->findChild<TimelineCard *>()->stepNames().back(),
              u"Delivered, done");
}

}  // namespace
}  // namespace vorna::test
