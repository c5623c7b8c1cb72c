/*
 * Drives a two-step tour over a page in a real window, then checks the rectangle arithmetic that
 * places its card. The fixture hosts the page in a navigator and replaces time with a fake clock,
 * so delays pass when a test advances the clock and runs the event loop. Tests start a tour, read
 * it back through activeCoachTour() and tap the card's buttons. Finishing, closing or running out
 * of targets stores the seen flag; being covered by a page or sheet does not. The placement tests
 * need neither window nor clock.
 */
#include "core/bloc/owner.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/coach_tour/coach_tour.h"
#include "core/widget/coach_tour/coach_tour_card.h"
#include "core/widget/coach_tour/coach_tour_overlay.h"
#include "core/widget/coach_tour/coach_tour_placement.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/localizations_scope.h"

#include "fake_clock.h"
#include "run_task.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vorna {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

const QString kTourId = QStringLiteral("home");

// A home page with two elements the tour rings and a field of its own.
class TourHomePage final : public QWidget
{
public:
    explicit TourHomePage(QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        first = new QPushButton(QStringLiteral("Order"), this);
        second = new QPushButton(QStringLiteral("Stock"), this);
        field = new QLineEdit(this);
        layout->addWidget(first);
        layout->addWidget(field);
        layout->addStretch(1);
        layout->addWidget(second);
    }

    // Held weakly because a test deletes one of them: data() then returns null, which the tour
    // takes as a target that is not there.
    QPointer<QPushButton> first;
    QPointer<QPushButton> second;
    QLineEdit *field;
};

class CoachTourTest : public testing::Test
{
protected:
    CoachTourTest()
    {
        // The store is opened in a fresh temporary folder per test, so a flag saved by one test
        // cannot stop the tour in another.
        GetSetStorage::openStore(m_folder.path());
        applyLocale(&m_window, QLocale(QStringLiteral("en")));
        m_routes.add(QStringLiteral("/Home"),
                     [](const RouteState &, QWidget *parent) { return new TourHomePage(parent); });
        m_routes.add(QStringLiteral("/Other"),
                     [](const RouteState &, QWidget *parent) { return new QWidget(parent); });
        m_navigator = new VornaNavigator(m_routes, &m_window);
        (new QVBoxLayout(&m_window))->addWidget(m_navigator);
        m_window.layout()->setContentsMargins(0, 0, 0, 0);
        m_window.resize(400, 800);
        m_navigator->go(QStringLiteral("/Home"));
        m_window.show();
        m_window.activateWindow();
        // Focus checks need this: QApplication::focusWidget() is null while no window of the
        // application is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    ~CoachTourTest() override
    {
        // A tour left open by a test goes first, while its page still exists. The navigator is
        // deleted by hand because m_window, its parent, is destroyed after m_routes, the table the
        // navigator was built with.
        hideCoachTour();
        QApplication::processEvents();
        delete m_navigator;
    }

    // The cast is unchecked, so call this only while /Home is the current page, not while /Other
    // lies over it.
    TourHomePage *home() const { return static_cast<TourHomePage *>(m_navigator->currentPage()); }
    // Targets are functions, so they are looked up when the tour asks and not when it is set up.
    // The caller supplies the second, which lets a test return null or a button it will delete.
    std::vector<CoachTourStep> steps(std::function<QWidget *()> last)
    {
        TourHomePage *page = home();
        return {{.target = [page] { return page->first.data(); },
                 .title = QStringLiteral("Order here"),
                 .body = QStringLiteral("Tap to order a refill.")},
                {.target = std::move(last), .title = QStringLiteral("Stock"), .body = QString()}};
    }
    // An active tour is not enough: its card stays hidden while a step waits for its target.
    bool ringed() const { return activeCoachTour() && activeCoachTour()->card()->isVisible(); }
    bool seen() const { return GetSetStorage().getCoachTourSeen(kTourId); }
    // Moves the clock in slices of 100 ms and runs the event loop after each, so work set off by
    // one slice can start timers before the next. Other totals are rounded up to a multiple of
    // 100.
    void advanceInSteps(std::chrono::milliseconds total)
    {
        for (auto done = 0ms; done < total; done += 100ms) {
            m_clock.advance(100ms);
            QApplication::processEvents();
        }
    }

    test::FakeClock m_clock;
    QTemporaryDir m_folder;
    QWidget m_window;
    RouteTable m_routes;
    VornaNavigator *m_navigator;
    std::vector<QCoro::Task<std::any>> m_pushes;
};

TEST_F(CoachTourTest, ShowsOnceAfterTheDelayUntilItsFlagIsCleared)
{
    TourHomePage *page = home();
    launch(maybeShowCoachTour(page, steps([page] { return page->second.data(); }), kTourId));
    // The delay is bracketed: no tour at 270 ms, one after 280 ms in total.
    m_clock.advance(270ms);
    EXPECT_FALSE(activeCoachTour());
    m_clock.advance(10ms);
    ASSERT_TRUE(waitUntil([&] { return ringed(); }));
    EXPECT_EQ(activeCoachTour()->card()->counterText(), QStringLiteral("1 / 2"));
    EXPECT_EQ(QApplication::focusWidget(), activeCoachTour()->card()->nextButton());
    // A second tour while this one shows does nothing.
    CoachTourOverlay *first = activeCoachTour();
    showCoachTour(page, steps([page] { return page->second.data(); }), kTourId);
    EXPECT_EQ(activeCoachTour(), first);

    activeCoachTour()->card()->nextButton()->tap();
    ASSERT_TRUE(waitUntil(
        [&] { return activeCoachTour() && activeCoachTour()->index() == 1 && ringed(); }));
    activeCoachTour()->card()->nextButton()->tap();
    EXPECT_FALSE(activeCoachTour());
    EXPECT_TRUE(seen());

    launch(maybeShowCoachTour(page, steps([page] { return page->second.data(); }), kTourId));
    // 300 ms is past the delay found above, so the absence of a tour comes from the flag and not
    // from looking too early.
    m_clock.advance(300ms);
    QApplication::processEvents();
    EXPECT_FALSE(activeCoachTour());
    GetSetStorage().clearCoachTourSeen(kTourId);
    launch(maybeShowCoachTour(page, steps([page] { return page->second.data(); }), kTourId));
    m_clock.advance(300ms);
    EXPECT_TRUE(waitUntil([&] { return ringed(); }));
}

TEST_F(CoachTourTest, TargetNeverBuiltIsSkippedAfterAboutTwoSecondsAndTheTourIsSeen)
{
    showCoachTour(home(), steps([] { return nullptr; }), kTourId);
    ASSERT_TRUE(waitUntil([&] { return ringed(); }));
    activeCoachTour()->card()->nextButton()->tap();
    // 1900 ms after the tap the tour still waits with its card hidden; 200 ms more make 2100, past
    // the limit. The missing step is the last, so skipping it ends the tour.
    advanceInSteps(1900ms);
    ASSERT_TRUE(activeCoachTour());
    EXPECT_FALSE(activeCoachTour()->card()->isVisible());
    EXPECT_FALSE(seen());
    advanceInSteps(200ms);
    EXPECT_FALSE(activeCoachTour());
    EXPECT_TRUE(seen());
}

TEST_F(CoachTourTest, TargetTakenAwayIsSkippedNotLeftBehindTheBarrier)
{
    TourHomePage *page = home();
    showCoachTour(page, steps([page] { return page->second.data(); }), kTourId);
    ASSERT_TRUE(waitUntil([&] { return ringed(); }));
    activeCoachTour()->card()->nextButton()->tap();
    ASSERT_TRUE(waitUntil([&] { return activeCoachTour()->index() == 1 && ringed(); }));
    // The page's QPointer turns null, so the target function now returns null and the wait for a
    // missing target begins, this time from a step already shown.
    delete page->second;
    QApplication::processEvents();
    EXPECT_FALSE(activeCoachTour()->card()->isVisible());
    advanceInSteps(2100ms);
    EXPECT_FALSE(activeCoachTour());
    EXPECT_TRUE(seen());
}

TEST_F(CoachTourTest, PageOrSheetOverThePageHidesTheTourUnseen)
{
    TourHomePage *page = home();
    showCoachTour(page, steps([page] { return page->second.data(); }), kTourId);
    ASSERT_TRUE(waitUntil([&] { return ringed(); }));
    m_pushes.push_back(m_navigator->push(QStringLiteral("/Other")));
    QApplication::processEvents();
    EXPECT_FALSE(activeCoachTour());
    EXPECT_FALSE(seen());
    m_navigator->pop();
    QApplication::processEvents();

    showCoachTour(page, steps([page] { return page->second.data(); }), kTourId);
    ASSERT_TRUE(waitUntil([&] { return ringed(); }));
    VornaSheet *sheet = VornaSheet::open(page, new QWidget);
    ASSERT_TRUE(waitUntil([&] { return !activeCoachTour(); }));
    EXPECT_FALSE(seen());
    sheet->closeSheet();
}

TEST_F(CoachTourTest, BarrierKeepsClicksAndTabFromThePage)
{
    TourHomePage *page = home();
    showCoachTour(page, steps([page] { return page->second.data(); }), kTourId);
    ASSERT_TRUE(waitUntil([&] { return ringed(); }));
    CoachTourCard *card = activeCoachTour()->card();
    // Four Tabs over two buttons go round the card more than once, so a way out past either button
    // would be found.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        EXPECT_TRUE(focused == card->nextButton() || focused == card->closeButton());
    }
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    EXPECT_TRUE(page->field->text().isEmpty());
    // childAt() takes coordinates of m_window, so the field's centre is mapped there first. A
    // click on the field must land on the overlay or something inside it.
    const QPoint onField = page->field->mapTo(&m_window, page->field->rect().center());
    QWidget *hit = m_window.childAt(onField);
    EXPECT_TRUE(hit == activeCoachTour() || activeCoachTour()->isAncestorOf(hit));
    card->closeButton()->tap();
    EXPECT_FALSE(activeCoachTour());
    EXPECT_TRUE(seen());
}

TEST_F(CoachTourTest, NarrowWindowStillShowsTheCard)
{
    m_window.resize(250, 600);
    QApplication::processEvents();
    TourHomePage *page = home();
    showCoachTour(page, steps([page] { return page->second.data(); }), kTourId);
    ASSERT_TRUE(waitUntil([&] { return ringed(); }));
    // The card keeps 12 free on both sides: 250 − 2 × 12 = 226.
    const QRect card = activeCoachTour()->card()->geometry();
    EXPECT_EQ(card.left(), 12);
    EXPECT_EQ(card.width(), 226);
    EXPECT_GT(card.height(), 0);
}

TEST(CoachTourPlacementTest, CardGoesAboveNearTheBottom)
{
    const QSizeF screen(400, 800);
    struct Case
    {
        // 643 and 642 straddle the limit: the ring ends at 648 or 647, leaving 152 or 153 below.
        // The card goes above at 152 and stays below at 153.
        qreal targetBottom;
        bool above;
    };
    // The ring is the target grown by 5: room below = 800 − (bottom + 5).
    for (const Case c : {Case{643, true}, Case{642, false}, Case{790, true}, Case{100, false}}) {
        const QRectF target(100, c.targetBottom - 40, 100, 40);
        const CoachTourPlacement p = CoachTourPlacement::place(screen, target, false);
        SCOPED_TRACE(c.targetBottom);
        EXPECT_EQ(p.cardWidth, 260);
        EXPECT_EQ(p.cardTop < p.ring.top(), c.above);
        if (!c.above) {
            EXPECT_EQ(p.cardTop, p.ring.bottom() + 14);
        }
    }
}

TEST(CoachTourPlacementTest, ACardThatWouldScrollBelowGoesAboveWhereItHasMoreRoom)
{
    // Ring 395..445 in an 800-high screen: 329 free below it past the gap and margin, 369 above.
    const QRectF target(100, 400, 100, 40);
    struct Case
    {
        qreal cardHeight;
        bool above;
    };
    // Below: 800 − 445 − 14 − 12 = 329. Above: 395 − 14 − 12 = 369. A card of 329 just fits below
    // and 330 does not; 500 fits neither side and takes the larger, limited to 369.
    for (const Case c : {Case{0, false}, Case{329, false}, Case{330, true}, Case{500, true}}) {
        SCOPED_TRACE(c.cardHeight);
        const CoachTourPlacement p =
            CoachTourPlacement::place({400, 800}, target, false, {}, c.cardHeight);
        EXPECT_EQ(p.anchoredAtBottom, c.above);
        const QRectF card = p.card(c.cardHeight);
        if (c.above) {
            EXPECT_EQ(card.bottom(), p.ring.top() - 14);
            EXPECT_EQ(p.cardMaxHeight, 369);
        } else {
            EXPECT_EQ(card.top(), p.ring.bottom() + 14);
        }
    }
    // Where above has no more room than below, the card stays below and scrolls.
    const CoachTourPlacement low =
        CoachTourPlacement::place({400, 800}, {100, 300, 100, 40}, false, {}, 600);
    // The ring here is 295..345, so there is 800 − 345 − 26 = 429 below against 295 − 26 = 269
    // above, and 600 fits neither.
    EXPECT_FALSE(low.anchoredAtBottom);
}

TEST(CoachTourPlacementTest, StackedAndNarrowLayouts)
{
    const CoachTourPlacement stacked =
        CoachTourPlacement::place({400, 800}, {50, 100, 100, 40}, true);
    EXPECT_EQ(stacked.cardWidth, 376);
    EXPECT_EQ(stacked.cardLeft, 12);
    EXPECT_FALSE(stacked.anchoredAtBottom);
    const CoachTourPlacement aboveIt =
        CoachTourPlacement::place({400, 800}, {50, 700, 100, 40}, true);
    EXPECT_TRUE(aboveIt.anchoredAtBottom);
    // The ring's top is 700 − 5 = 695, and the gap of 14 puts the card's lower edge at 681.
    EXPECT_EQ(aboveIt.cardBottom, 695 - 14);
    EXPECT_EQ(aboveIt.card(100).bottom(), 681);

    for (const qreal width : {250.0, 100.0, 20.0}) {
        const CoachTourPlacement narrow =
            CoachTourPlacement::place({width, 600}, {10, 10, 30, 30}, false);
        EXPECT_EQ(narrow.cardLeft, 12);
        // Widths 250, 100 and 20 give 226, 76 and 0; for 20 the difference is −4, which would be a
        // negative width without the lower bound.
        EXPECT_EQ(narrow.cardWidth, std::max(0.0, width - 24));
    }
}

}  // namespace
}  // namespace vorna
