/*
 * Checks the frame widgets by their geometry, texts and states, with most expected positions
 * worked out by hand from the sizes given. Most widgets are mounted in a FrameHost window, which
 * supplies theme, locale and media settings; tests that vary the text scale set it there before
 * they build or change the widget that is to show it. Layouts settle through Qt's event loop, so a
 * test resizes, processes events, in some cases several times, and only then reads positions.
 * Mounted widgets belong to the window, and tests that loop over cases delete theirs at the end of
 * each round.
 */
#include "core/frame/active_palette.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/button_pair.h"
#include "core/frame/capped_tab_bar.h"
#include "core/frame/dashed_rrect_border.h"
#include "core/frame/fit_grid.h"
#include "core/frame/fit_row.h"
#include "core/frame/flow_row.h"
#include "core/frame/image_builder.h"
#include "core/frame/label_value_row.h"
#include "core/frame/save_status_bar.h"
#include "core/frame/section_label.h"
#include "core/frame/setup_step_row.h"
#include "core/frame/sideways_scroll.h"
#include "core/frame/svg_builder.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/illustration/vorna_pattern_background.h"
#include "core/layout/vorna_content_width.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/fit_words.h"
#include "core/widget/kit/kit_text.h"
#include "fake_clock.h"
#include "frame_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace {

using namespace vorna;

// The window is sized before the mount because mount() copies the window's rectangle at that
// moment and the scaffold does not follow it later.
TEST(VornaScaffold, CapsTheBodyAtTheTopCentreUnlessFullWidth)
{
    test::FrameHost host;
    host.window().resize(1600, 900);
    for (const bool fullWidth : {false, true}) {
        SCOPED_TRACE(fullWidth);
        auto *body = new QWidget;
        auto *scaffold = host.mount(new VornaScaffold({.body = body, .fullWidth = fullWidth}));
        // The body's own geometry is relative to its parent inside the scaffold, so it is mapped
        // to the window before the comparison.
        const QRect inWindow(body->mapTo(&host.window(), QPoint(0, 0)), body->size());
        // At 1600 wide the capped body is 1040 wide with (1600 - 1040) / 2 = 280 free on each
        // side; its height is not capped.
        if (fullWidth)
            EXPECT_EQ(inWindow, QRect(0, 0, 1600, 900));
        else
            EXPECT_EQ(inWindow, QRect(280, 0, 1040, 900));
        delete scaffold;
    }
}

TEST(VornaAppBar, ActionsSitAtTheEndAndTheTitleGivesWayOnlyToThoseShown)
{
    test::FrameHost host;
    host.window().resize(400, 200);
    auto *bar = host.mount(new VornaAppBar(QStringLiteral("Notification")));
    auto *first = new AppBarButton(VornaIcon{QStringLiteral("search")}, [] {});
    auto *second = new AppBarButton(VornaIcon{QStringLiteral("done_all")}, [] {});
    bar->addAction(first);
    bar->addAction(second);
    // Layout requests are posted as events, so the buttons have their final places only after
    // this.
    QCoreApplication::processEvents();
    EXPECT_EQ(first->parentWidget(), bar);
    // QRect::right() is the last pixel inside, one less than left plus width. In a bar 400 wide
    // the last button therefore ends at 395, leaving 4 pixels free at the edge.
    EXPECT_EQ(second->geometry().right(), bar->width() - 4 - 1);
    // The buttons touch, with no gap between them.
    EXPECT_EQ(first->geometry().right() + 1, second->geometry().left());
    const KitText *title = bar->findChild<KitText *>();
    ASSERT_NE(title, nullptr);
    EXPECT_LE(title->geometry().right(), first->geometry().left());

    second->hide();
    QCoreApplication::processEvents();
    // A hidden action gives up its place: the first button moves to where the second ended, and
    // the title has to stop before the new position.
    EXPECT_EQ(first->geometry().right(), bar->width() - 4 - 1);
    EXPECT_LE(title->geometry().right(), first->geometry().left());
}

TEST(VornaScaffold, BarsFrameTheBodyAndExtendBodyRunsUnderTheBottomBar)
{
    test::FrameHost host;
    for (const bool extend : {false, true}) {
        SCOPED_TRACE(extend);
        auto *top = new QWidget;
        top->setFixedHeight(56);
        auto *bottom = new QWidget;
        bottom->setFixedHeight(64);
        auto *scaffold = host.mount(new VornaScaffold({.appBar = top,
                                                       .body = new QWidget,
                                                       .extendBody = extend,
                                                       .bottomBar = bottom,
                                                       .fullWidth = true}));
        EXPECT_EQ(top->geometry(), QRect(0, 0, 480, 56));
        EXPECT_EQ(bottom->geometry(), QRect(0, 576, 480, 64));
        // Of the 640 pixels of height the bars take 56 and 64, which leaves 520. An extended body
        // runs on under the bottom bar and gets 640 - 56 = 584, while the bar itself stays in
        // place.
        EXPECT_EQ(scaffold->body()->geometry(), QRect(0, 56, 480, extend ? 584 : 520));
        delete scaffold;
    }
}

TEST(VornaScaffold, BackgroundDefaultsToSurfaceMutedAndPatternFollowsThePalette)
{
    test::FrameHost host;
    ActivePalette palette;
    palette.key.setValue(QStringLiteral("plum"));
    // Provided on the window before the scaffolds are mounted, so that they find it through their
    // parent.
    ProviderScope::of(&host.window()).provide(&palette);

    auto *plain = host.mount(new VornaScaffold({.body = new QWidget}));
    EXPECT_EQ(plain->backgroundColor(), hexColor(0xF2F4F7));
    EXPECT_EQ(plain->patternBackground(), nullptr);
    EXPECT_TRUE(plain->findChildren<VornaPatternBackground *>().isEmpty());
    auto *coloured =
        host.mount(new VornaScaffold({.body = new QWidget, .backgroundColor = ColorRole::danger}));
    // The colour is given as a role and looked up in the theme, so it is compared with the theme's
    // value and not with a fixed one.
    EXPECT_EQ(coloured->backgroundColor(), VornaTheme::of(coloured).danger);

    auto *patterned = host.mount(new VornaScaffold({.body = new QWidget, .pattern = true}));
    ASSERT_NE(patterned->patternBackground(), nullptr);
    EXPECT_EQ(patterned->patternBackground()->paletteKey(), QStringLiteral("plum"));
    palette.key.setValue(QStringLiteral("teal"));
    // The scaffold is not built again: the pattern itself has to follow the change of the key.
    EXPECT_EQ(patterned->patternBackground()->paletteKey(), QStringLiteral("teal"));
    delete patterned;
    // A scaffold that is gone no longer listens.
    palette.key.setValue(QStringLiteral("blue"));
}

// Measured once at a width, a section label measures again for a new text and a new font.
TEST(SectionLabel, HeightFollowsTheTextAndTheFontAtOneWidth)
{
    test::FrameHost host;
    auto *label = host.mount(new SectionLabel(QStringLiteral("Entries")));
    const int oneLine = label->heightForWidth(120);
    // Asks twice at one width, so the second answer may come from a stored measurement and must
    // still agree with the first.
    EXPECT_EQ(label->heightForWidth(120), oneLine);
    label->setText(QStringLiteral("Entries of every type that the platform publishes"));
    const int wrapped = label->heightForWidth(120);
    EXPECT_GT(wrapped, oneLine);
    host.media().textScale = 2.0;
    label->setText(QStringLiteral("Entries"));
    // The short text is back, so a height above the first one can come only from the doubled text
    // size and not from the wording.
    EXPECT_GT(label->heightForWidth(120), oneLine);
}

TEST(SaveStatusBar, ShowsEachStatusAndRetryCallsBack)
{
    test::FakeClock clock;
    test::FrameHost host;
    int retries = 0;
    auto *bar = host.mount(new SaveStatusBar({.status = SaveStatus::idle}));
    // An idle bar takes no room and holds no child widgets, so a page can keep it in its layout
    // all the time.
    EXPECT_EQ(bar->sizeHint().height(), 0);
    EXPECT_TRUE(bar->findChildren<QWidget *>().isEmpty());

    // Each setArgs gives the whole set: a field not named here goes back to its default rather
    // than keeping the value of the call before.
    bar->setArgs({.status = SaveStatus::saving});
    ASSERT_NE(bar->textLabel(), nullptr);
    EXPECT_EQ(bar->textLabel()->text(), QStringLiteral("Saving…"));
    const auto flames = bar->findChildren<IgnitingFlame *>();
    ASSERT_EQ(flames.size(), 1);
    EXPECT_EQ(flames.front()->flameSize(), 15);
    EXPECT_EQ(flames.front()->color(), VornaTheme::of(bar).primaryOnSurface);

    bar->setArgs({.status = SaveStatus::saved});
    EXPECT_EQ(bar->textLabel()->text(), QStringLiteral("Saved"));

    bar->setArgs({.status = SaveStatus::failed, .onRetry = [&] { ++retries; }});
    // No message was passed, so the standard sentence stands alone.
    EXPECT_EQ(bar->messageLabel(), nullptr);
    EXPECT_EQ(bar->textLabel()->text(),
              QStringLiteral("Couldn't save. Your previous settings are still in effect."));
    ASSERT_NE(bar->retryButton(), nullptr);
    EXPECT_EQ(bar->retryButton()->args().label, QStringLiteral("Retry"));
    EXPECT_GT(bar->heightForWidth(480), 0);
    QTest::mouseClick(bar->retryButton(), Qt::LeftButton);
    EXPECT_EQ(retries, 1);

    bar->setArgs({.status = SaveStatus::failed,
                  .message = QStringLiteral("<b>Offline</b>"),
                  .onRetry = [&] { ++retries; }});
    ASSERT_NE(bar->messageLabel(), nullptr);
    EXPECT_EQ(bar->messageLabel()->text(), QStringLiteral("<b>Offline</b>"));
    // The message is shown as typed: its tags appear as characters and do not turn the word bold.
    EXPECT_EQ(bar->messageLabel()->textFormat(), Qt::PlainText);
}

TEST(ReadinessStepLabel, NamesTheKnownStepsAndPassesOthersThrough)
{
    test::FrameHost host;
    // The lookup is exact, including case: "owner" has a label, "Owner" does not and comes back
    // unchanged. A key the app does not know is shown as it is, so a new step still has some text,
    // and an empty key gives an empty label.
    const std::pair<const char *, const char *> cases[] = {
        {"owner", "Owner who signs in"},
        {"district", "District (sets the NOC price limit)"},
        {"serviceArea", "Delivery area on the map"},
        {"contactPhone", "Shop phone number"},
        {"prices", "Refill price, and new or half cylinder prices if you sell them"},
        {"brands", "At least one gas brand you sell"},
        {"newServerStep", "newServerStep"},
        {"Owner", "Owner"},
        {"", ""},
    };
    for (const auto &[key, label] : cases)
        EXPECT_EQ(readinessStepLabel(&host.window(), QString::fromUtf8(key)),
                  QString::fromUtf8(label));
}

TEST(SetupStepRow, OnlyAStepStillToDoIsTappable)
{
    test::FrameHost host;
    int taps = 0;
    auto *done = host.mount(new SetupStepRow({.stepKey = QStringLiteral("owner"),
                                              .done = true,
                                              .hint = QStringLiteral("h"),
                                              .onTap = [&] { ++taps; }}));
    // The row has an onTap, yet being done outweighs it, and its hint is kept from the accessible
    // description too.
    EXPECT_FALSE(done->isTappable());
    EXPECT_TRUE(done->isChecked());
    EXPECT_EQ(done->accessibleName(), QStringLiteral("Owner who signs in"));
    EXPECT_TRUE(done->accessibleDescription().isEmpty());
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_EQ(taps, 0);
    // A click must not toggle the check mark, which shows the step's state and not the user's
    // choice.
    EXPECT_TRUE(done->isChecked());

    auto *open = host.mount(new SetupStepRow({.stepKey = QStringLiteral("brands"),
                                              .hint = QStringLiteral("Add one"),
                                              .onTap = [&] { ++taps; }}));
    EXPECT_TRUE(open->isTappable());
    EXPECT_FALSE(open->isChecked());
    EXPECT_EQ(open->accessibleDescription(), QStringLiteral("Add one"));
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    // The tap calls back but leaves the row unchecked; whether the step is done comes from the
    // arguments alone.
    EXPECT_FALSE(open->isChecked());

    // The hint adds a line; a done step shows none.
    auto *noHint = host.mount(new SetupStepRow({.stepKey = QStringLiteral("brands")}));
    // Both rows carry the same step, so the difference in height is due to the hint.
    EXPECT_GT(open->heightForWidth(400), noHint->heightForWidth(400));
    // Open, but without an onTap there is nothing to call, so it is not tappable either.
    EXPECT_FALSE(noHint->isTappable());
}

TEST(LabelValueRow, StacksOnlyAboveTwiceTheTextSize)
{
    test::FrameHost host;
    // Twice the size is still side by side; stacking for the text size alone begins above it. The
    // texts are short enough for the window, so lack of room plays no part here.
    const std::pair<double, bool> cases[] = {{1.0, false}, {2.0, false}, {2.5, true}};
    for (const auto &[scale, stacked] : cases) {
        SCOPED_TRACE(scale);
        host.media().textScale = scale;
        auto *row = host.mount(new LabelValueRow({.label = QStringLiteral("Total"),
                                                  .value = QStringLiteral("Rs 1,500"),
                                                  .labelStyle = smMedium(Qt::black),
                                                  .valueStyle = smSemibold(Qt::black)}));
        EXPECT_EQ(row->isStacked(), stacked);
        const QRect label = row->labelLabel()->geometry();
        const QRect value = row->valueLabel()->geometry();
        if (stacked)
            EXPECT_GE(value.top(), label.bottom());
        else
            EXPECT_EQ(value.top(), label.top());
        delete row;
    }
}

TEST(LabelValueRow, StacksWhereTheValueDoesNotFitBesideTheLabelAndNeverBreaksIt)
{
    test::FrameHost host;
    host.media().textScale = 2.0;
    auto *row = host.mount(new LabelValueRow({.label = QStringLiteral("Still with agents"),
                                              .value = QStringLiteral("Rs 13,650"),
                                              .labelStyle = mdSemibold(Qt::black),
                                              .valueStyle = xlSemibold(Qt::black)}));
    // At the widest width Qt allows nothing wraps, so this is the height of a single line.
    const int oneLine = row->valueLabel()->heightForWidth(QWIDGETSIZE_MAX);
    // The label may wrap between words but not inside one, so its longest word is the least width
    // it needs.
    const int longestWord = row->labelLabel()->minimumSizeHint().width();
    const int value = row->valueLabel()->sizeHint().width();
    // The limit is the longest word, a gap of 8 and the whole value. With a word of 60 and a value
    // of 150 that is 218: at 218 the row stays side by side, at 217 it stacks. The last width
    // leaves room for either part alone but not for both.
    const struct
    {
        int width;
        bool stacked;
    } cases[] = {{longestWord + 8 + value + 40, false},
                 {longestWord + 8 + value, false},
                 {longestWord + 8 + value - 1, true},
                 {std::max(longestWord, value) + 4, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        // The row gets the height it asks for at this width, as a parent layout would give it.
        row->resize(c.width, row->heightForWidth(c.width));
        EXPECT_EQ(row->isStacked(), c.stacked);
        const QRect label = row->labelLabel()->geometry();
        const QRect shown = row->valueLabel()->geometry();
        EXPECT_EQ(shown.height(), oneLine) << "the amount stays on one line";
        EXPECT_LE(shown.right(), c.width - 1);
        if (c.stacked)
            EXPECT_GE(shown.top(), label.bottom());
        else
            EXPECT_EQ(shown.top(), label.top());
        // The height promised for a width has to match what is really laid out, or a parent would
        // cut the row off or leave a gap. bottom() is the last pixel inside, hence the one added.
        EXPECT_EQ(row->heightForWidth(c.width), std::max(label.bottom(), shown.bottom()) + 1);
    }
    // If the minimum width were that of the side by side arrangement, a layout could never make
    // the row narrow enough to stack.
    EXPECT_LT(row->minimumSizeHint().width(), longestWord + 8 + value)
        << "a narrow column stacks the row rather than widen";
    delete row;
}

// A child that asks for 100 × 30.
class FlowBox final : public QWidget
{
public:
    QSize sizeHint() const override { return {100, 30}; }
};

// Three boxes 100 wide, 8 apart, in a row 250 wide: two on the first line, one on the
// second; each line at the left, or centred in the room it leaves.
TEST(FlowRow, WrapsAndPlacesEachLineAtTheLeftOrCentred)
{
    // Two boxes and their gap take 208 of the 250 and a third would need 316, so it wraps.
    // Centred, the first line starts at 42 / 2 = 21 and the lone box of the second at 150 / 2 =
    // 75.
    for (const auto &[centred, firstLeft, secondLeft] :
         {std::tuple{false, 0, 0}, std::tuple{true, (250 - 208) / 2, (250 - 100) / 2}}) {
        SCOPED_TRACE(centred);
        FlowRow row;
        std::vector<QWidget *> boxes;
        for (int index = 0; index < 3; ++index) {
            auto *box = new FlowBox;
            row.add(box);
            boxes.push_back(box);
        }
        row.setCentred(centred);
        row.resize(250, row.heightForWidth(250));
        row.show();
        QApplication::processEvents();
        // Two lines of 30 with a gap of 8 make 68, the same whether centred or not.
        EXPECT_EQ(row.heightForWidth(250), 30 + 8 + 30);
        EXPECT_EQ(boxes[0]->geometry(), QRect(firstLeft, 0, 100, 30));
        EXPECT_EQ(boxes[1]->geometry(), QRect(firstLeft + 108, 0, 100, 30));
        EXPECT_EQ(boxes[2]->geometry(), QRect(secondLeft, 38, 100, 30));
    }
}

// A child that asks for the size it is given.
class SizedBox final : public QWidget
{
public:
    explicit SizedBox(QSize size)
        : m_size(size)
    {
    }
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

// A box 30 high beside one 50 high: the shorter one stands at the top of the line, or halfway.
TEST(FlowRow, CentresEachChildOnItsLineWhenAsked)
{
    // The free height beside the low box is 50 - 30 = 20, half of it above when centred.
    for (const auto &[centred, top] : {std::pair{false, 0}, std::pair{true, 10}}) {
        SCOPED_TRACE(centred);
        FlowRow row;
        auto *low = new FlowBox;
        auto *tall = new SizedBox({100, 50});
        row.add(low);
        row.add(tall);
        // This moves children up and down within their line, unlike setCentred, which moves whole
        // lines sideways. The line takes 208 of 250 and still starts at 0.
        row.setMiddled(centred);
        row.resize(250, row.heightForWidth(250));
        row.show();
        QApplication::processEvents();
        // The line is as high as its tallest child.
        EXPECT_EQ(row.heightForWidth(250), 50);
        EXPECT_EQ(low->geometry(), QRect(0, top, 100, 30));
        EXPECT_EQ(tall->geometry(), QRect(108, 0, 100, 50));
    }
}

// Four tiles 30, 50, 20 and 40 high that fit columns of 150 or more: two columns, 8 apart, the
// tiles of a row as tall as its tallest, at 400; one under the other at 300.
TEST(FitGrid, TwoColumnsWhileTheTilesFitElseOne)
{
    const int heights[] = {30, 50, 20, 40};
    QList<QWidget *> tiles;
    for (const int height : heights)
        tiles << new SizedBox({100, height});
    // The test is given the width of a column, not of the grid. At 400 a column has (400 - 8) / 2
    // = 196 and passes; at 300 it has 146 and fails, so the grid drops to one column.
    FitGrid grid({.tiles = tiles, .columns = 2, .spacing = 8, .fits = [](int column) { return column >= 150; }});
    grid.resize(400, grid.heightForWidth(400));
    grid.show();
    QApplication::processEvents();
    EXPECT_EQ(grid.columnsAt(400), 2);
    // The rows hold 30 with 50 and 20 with 40, so they are 50 and 40 high.
    EXPECT_EQ(grid.heightForWidth(400), 50 + 8 + 40);
    // A tile that asks for 30 is stretched to the 50 of its neighbour.
    EXPECT_EQ(tiles[0]->geometry(), QRect(0, 0, 196, 50));
    EXPECT_EQ(tiles[1]->geometry(), QRect(204, 0, 196, 50));
    EXPECT_EQ(tiles[3]->geometry(), QRect(204, 58, 196, 40));

    grid.resize(300, grid.heightForWidth(300));
    QApplication::processEvents();
    EXPECT_EQ(grid.columnsAt(300), 1);
    // One under the other, each tile keeps its own height: 140 in all, and 24 for the three gaps.
    EXPECT_EQ(grid.heightForWidth(300), 30 + 50 + 20 + 40 + 3 * 8);
    EXPECT_EQ(tiles[1]->geometry(), QRect(0, 38, 300, 50));
    // The last tile starts after 30 + 50 + 20 and three gaps of 8, at 124.
    EXPECT_EQ(tiles[3]->geometry(), QRect(0, 124, 300, 40));
}

// A row that stacks and a grid that drops a column, in a column of a page, take the height of
// their new arrangement when the window narrows, and give it back when it widens.
TEST(FitRow, FollowsALiveChangeOfWidthInANestedLayout)
{
    test::FrameHost host;
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *phone = new KitText({.text = QStringLiteral("9801234567")});
    auto *row = new FitRow({.lead = phone, .trail = new SizedBox({160, 30}), .whole = {phone}});
    auto *grid = new FitGrid({.tiles = {new SizedBox({100, 30}), new SizedBox({100, 30})},
                              .fits = [](int width) { return width >= 150; }});
    column->addWidget(row);
    column->addWidget(grid);
    // The stretch takes the spare height; without it the row and the grid could be made taller
    // than they ask to be, and the height checks would say nothing.
    column->addStretch(1);
    host.window().resize(640, 400);
    host.mount(page);
    // One pass is not enough to rely on: a new width can change a height, which posts another
    // layout request to the parent.
    const auto settle = [] {
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
    };
    settle();
    const int sideBySide = row->height();
    for (const int width : {240, 640}) {
        SCOPED_TRACE(width);
        // The page alone is resized while the window stays as it is, so the change reaches the row
        // and the grid through the page's layout.
        page->resize(width, 400);
        settle();
        EXPECT_EQ(row->isStacked(), width == 240);
        EXPECT_EQ(row->height(), row->heightForWidth(row->width()));
        // At 240 two columns would have at most 120 each, under the 150 asked for. At 640 each has
        // well over that.
        EXPECT_EQ(grid->columnsAt(grid->width()), width == 240 ? 1 : 2);
        EXPECT_EQ(grid->height(), grid->heightForWidth(grid->width()));
    }
    // The row went through the narrow arrangement in between, so this fails if it keeps the
    // stacked height after widening.
    EXPECT_EQ(row->height(), sideBySide);
    delete page;
}

// A row wider than its column scrolls under itself, its bar taking room of its own; a row that
// fits shows no bar and takes only its height.
TEST(SidewaysScroll, MakesRoomForItsScrollBarOnlyWhileItScrolls)
{
    test::FrameHost host;
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    // Without margins the strip is exactly as wide as the page, so the page's width can be
    // compared directly with the 300 of the chip.
    column->setContentsMargins(0, 0, 0, 0);
    // A row of chips that keep their width.
    auto *row = new QWidget;
    auto *chips = new QHBoxLayout(row);
    chips->setContentsMargins(0, 0, 0, 0);
    auto *chip = new SizedBox({300, 40});
    // A fixed size stops the layout from squeezing the chip into a narrow page, which would leave
    // nothing to scroll.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    chips->addWidget(chip);
    auto *strip = new SidewaysScroll(row);
    column->addWidget(strip);
    column->addStretch(1);
    host.window().resize(640, 400);
    host.mount(page);
    for (const int width : {200, 400}) {
        SCOPED_TRACE(width);
        page->resize(width, 400);
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
        const bool scrolls = width < 300;
        EXPECT_EQ(strip->horizontalScrollBar()->isVisible(), scrolls);
        // The height of a scroll bar depends on the style, so it is read from the bar. A bar of 12
        // would make the strip 52 high at 200 wide, and it is 40 high at 400, where no bar shows.
        const int bar = scrolls ? strip->horizontalScrollBar()->height() : 0;
        EXPECT_EQ(strip->height(), 40 + bar);
        EXPECT_EQ(strip->viewport()->height(), 40) << "the row shows whole above its bar";
    }
    delete page;
}

// Whether a figure fits at a share of its size is told from its full size, whatever size it is
// drawn at now.
TEST(FitWords, WordsFitAtASizeWhateverTheSizeDrawn)
{
    test::FrameHost host;
    const KitText::Args args{.text = QStringLiteral("Rs 2,345,679"), .style = [](const VornaTheme &t) {
                                 return xlSemibold(t.textPrimary);
                             }};
    auto *figure = host.mount(new KitText(args));
    // Taken before anything shrinks the figure, so this is its width at full size.
    const int whole = figure->wholeWidth();
    for (const bool drawnSmaller : {false, true}) {
        SCOPED_TRACE(drawnSmaller);
        // The second round first shrinks the figure to half its width. The three answers after
        // that have to be the same as in the first round, which fails if the current size is taken
        // for the full one.
        if (drawnSmaller)
            fitWordsToWidth(*figure, args, whole / 2, 0.5);
        // Confirms that the figure really is drawn smaller in the second round and only there.
        EXPECT_EQ(figure->wholeWidth() < whole, drawnSmaller);
        EXPECT_TRUE(wordsFitAt(*figure, args, whole, 1));
        EXPECT_FALSE(wordsFitAt(*figure, args, whole - 1, 1));
        // For a whole width of 200, three quarters need 150 and fit into 199, while the full size
        // above misses by one pixel.
        EXPECT_TRUE(wordsFitAt(*figure, args, whole - 1, 0.75));
    }
    delete figure;
}

TEST(ButtonPair, SideBySideOnlyWhileBothLabelsFitAndNeverWiderThanStacked)
{
    test::FrameHost host;
    auto *share = new CusButton({.label = QStringLiteral("Share receipt"), .onPressed = [] {}});
    auto *print = new CusButton({.label = QStringLiteral("Print receipt"), .onPressed = [] {}});
    auto *pair = host.mount(new ButtonPair(share, print));
    // The width both buttons want side by side. The cases lie 40 above and below it, well clear of
    // the limit.
    const int both = share->sizeHint().width() + Spacing::s12 + print->sizeHint().width();
    for (const auto &[width, stacked] : {std::pair{both + 40, false}, std::pair{both - 40, true}}) {
        SCOPED_TRACE(width);
        pair->resize(width, 300);
        QApplication::processEvents();
        EXPECT_EQ(pair->isStacked(), stacked);
        // Stacked means that the second button lies wholly below the first, not just lower.
        EXPECT_EQ(print->geometry().top() > share->geometry().bottom(), stacked);
    }
    // The wider button alone sets the minimum. Were it the sum of both, a layout could never
    // narrow the pair far enough to stack it.
    EXPECT_EQ(pair->minimumSizeHint().width(),
              std::max(share->minimumSizeHint().width(), print->minimumSizeHint().width()));

    // A larger text stacks the pair at the same width.
    pair->resize(both + 40, 300);
    QApplication::processEvents();
    // The pair has to start side by side, or finding it stacked at the end would prove nothing.
    ASSERT_FALSE(pair->isStacked());
    // The pair is not resized after this: it has to notice by itself that its buttons now ask for
    // more room.
    share->setTextScale(2.0);
    print->setTextScale(2.0);
    for (int turn = 0; turn < 3; ++turn)
        QApplication::processEvents();
    EXPECT_TRUE(pair->isStacked());
    delete pair;
}

TEST(CappedTabBar, ScrollsAbove1Point1AndCapsTheTextAt1Point3)
{
    test::FrameHost host;
    // The two limits are separate. At 1.1 the tabs do not scroll yet; at 1.15 they scroll but the
    // text still follows the scale; at 2.0 the text is held at 1.3.
    const std::tuple<double, bool, double> cases[] = {
        {1.0, false, 1.0}, {1.1, false, 1.1}, {1.15, true, 1.15}, {2.0, true, 1.3}};
    for (const auto &[scale, scrolls, tabScale] : cases) {
        SCOPED_TRACE(scale);
        host.media().textScale = scale;
        EXPECT_EQ(cappedTabsScroll(&host.window()), scrolls);
        auto *tabs = new QTabBar;
        tabs->addTab(QStringLiteral("All"));
        auto *bar = host.mount(new CappedTabBar(tabs));
        EXPECT_DOUBLE_EQ(bar->textScale(), tabScale);
        EXPECT_EQ(tabs->usesScrollButtons(), scrolls);
        // The tab bar's real font is compared too, so the cap has to reach the drawn text and not
        // just the reported scale.
        EXPECT_EQ(tabs->font().pixelSize(), smSemibold(Qt::black).font(tabScale).pixelSize());
        EXPECT_EQ(bar->sizeHint(), tabs->sizeHint());
        delete bar;
    }
}

TEST(CappedTabBar, DrawsTabsAsChipPillsWithoutABaseLine)
{
    test::FrameHost host;
    auto *tabs = new QTabBar;
    tabs->addTab(QStringLiteral("All"));
    tabs->addTab(QStringLiteral("Pending"));
    auto *bar = host.mount(new CappedTabBar(tabs));
    // Mounting stretched the bar over the whole window; at its own hint the tabs have the size
    // they ask for.
    bar->resize(bar->sizeHint());
    EXPECT_FALSE(tabs->drawBase());
    // Each tab is at least a chip's height plus the gap around its pill.
    EXPECT_GE(tabs->tabRect(0).height(), st::filterChip.height + 2 * Spacing::s4);
    // The points below are tab coordinates used directly as pixels of this image, which holds
    // while the tabs start at the bar's corner and the device pixel ratio is 1.
    const QImage image = bar->grab().toImage();
    const QRect selected = tabs->tabRect(tabs->currentIndex());
    const QRect other = tabs->tabRect(1);
    // Ten pixels in from the left lies inside the pill but before its text, so the colour read is
    // the fill and not a letter.
    EXPECT_EQ(image.pixelColor(selected.left() + 10, selected.center().y()),
              VornaTheme::of(tabs).primary);
    // The inside of the other tab has the same colour as the gap above its pill.
    EXPECT_EQ(image.pixelColor(other.left() + 10, other.center().y()),
              image.pixelColor(other.center().x(), 0));  // at rest only the outline is drawn
    delete bar;
}

TEST(KitText, TakesTheHeightOfItsNewWrapWhenANestedLayoutNarrowsIt)
{
    test::FrameHost host;
    // Doubled text makes the line long enough to wrap once the column is narrowed to 360.
    host.media().textScale = 2.0;
    auto *outer = new QWidget;
    auto *outerLayout = new QVBoxLayout(outer);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *text = new KitText({.text = QStringLiteral("PAN 301234567 · Kathmandu")});
    column->addWidget(text);
    column->addStretch(1);
    outerLayout->addWidget(page);
    host.window().resize(640, 300);
    host.mount(outer);
    QApplication::processEvents();
    const int oneLine = text->height();
    // Only the outermost widget is resized, so the new width has to come down through two layouts
    // before the text wraps.
    outer->resize(360, 300);
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    // Makes sure that the text did wrap; the next line would also hold for a single line.
    EXPECT_GT(text->heightForWidth(text->width()), oneLine);
    EXPECT_EQ(text->height(), text->heightForWidth(text->width()));
    delete outer;
}

// A short text between others asks for its whole line, whatever width it was given before;
// a text of at most two lines stops there and ends the second in an ellipsis.
TEST(KitText, OffersItsWholeLineAndHoldsToItsMostLines)
{
    test::FrameHost host;
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    auto *text = new KitText({.text = QStringLiteral("and")});
    auto *capped = new KitText(
        {.text = QStringLiteral("Sita Kumari Sharma Adhikari Bhattarai"), .maxLines = 2});
    rowLayout->addWidget(text);
    rowLayout->addWidget(capped, 1);
    host.window().resize(640, 300);
    host.mount(row);
    QApplication::processEvents();
    const int natural = text->sizeHint().width();
    text->resize(natural / 2, text->height());
    // The hint has to come from the text and not from the current width. Otherwise a text squeezed
    // once would ask for the squeezed width and never get its line back.
    EXPECT_EQ(text->sizeHint().width(), natural);

    // So wide that nothing wraps, which gives the height of one line.
    const int line = capped->heightForWidth(100000);
    EXPECT_EQ(capped->heightForWidth(40), 2 * line);
    KitText uncapped({.text = capped->text()});
    // The same words without the limit need more than two lines at 40, so the height above is the
    // work of maxLines.
    EXPECT_GT(uncapped.heightForWidth(40), 2 * line);
    // The drawn text is cut short, but the accessible name keeps all of it.
    EXPECT_EQ(capped->accessibleName(), capped->text());
    delete row;
}

TEST(CusButton, StretchesUpToAReadableWidthOnWideWindows)
{
    test::FrameHost host;
    host.window().resize(1280, 400);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    auto *block = new CusButton({.label = QStringLiteral("Submit"),
                                 .variant = CusButtonVariant::block,
                                 .onPressed = [] {}});
    auto *link = new CusButton(
        {.label = QStringLiteral("Skip"), .variant = CusButtonVariant::link, .onPressed = [] {}});
    layout->addWidget(block);
    layout->addWidget(link);
    host.mount(column);
    // Runs the layout at once, so the widths can be read without going through the event loop.
    layout->activate();
    // The window is 1280 wide, so a block button that filled its column would be wider than this
    // limit.
    EXPECT_EQ(block->width(), st::button.maxStretchWidth);
    // Without an alignment of its own it stands centred in the column.
    const QRect cell = layout->contentsRect();
    // The contents rectangle leaves out the layout's margins, so its own x is added before halving
    // the free width.
    EXPECT_EQ(block->x(), cell.x() + (cell.width() - block->width()) / 2);
    // A link does not stretch and keeps to about the width of its text.
    EXPECT_LT(link->width(), st::button.maxStretchWidth);
    delete column;
}

TEST(ImageBuilder, DecodesAtTheDisplayedSizeTimesThePixelRatio)
{
    constexpr qreal inf = std::numeric_limits<qreal>::infinity();
    // The result is the extent times the ratio, rounded: 33.3 × 1.5 = 49.95 gives 50. No size
    // comes back for an extent that is missing, infinite, not a number, zero or negative, nor for
    // a product of 100000, while 99998 still passes.
    const std::tuple<std::optional<qreal>, qreal, std::optional<int>> cases[] = {
        {40.0, 2.5, 100},
        {40.0, 1.0, 40},
        {33.3, 1.5, 50},
        {inf, 2.0, std::nullopt},
        {std::nan(""), 2.0, std::nullopt},
        {0.0, 2.0, std::nullopt},
        {-5.0, 2.0, std::nullopt},
        {50000.0, 2.0, std::nullopt},
        {49999.0, 2.0, 99998},
        {std::nullopt, 2.0, std::nullopt},
    };
    for (const auto &[extent, ratio, expected] : cases) {
        // A missing extent has no number to print, so -999 stands for it in the trace.
        SCOPED_TRACE(extent.value_or(-999));
        EXPECT_EQ(ImageBuilder::decodeExtent(extent, ratio), expected);
    }
}

TEST(ImageBuilder, ShowsTheAssetOrTheFallback)
{
    test::FrameHost host;
    auto *none = host.mount(new ImageBuilder({.width = 40, .height = 40}));
    // With neither an asset nor a URL there is nothing to wait for, so the failure is there right
    // after mounting.
    EXPECT_EQ(none->phase(), ImageBuilder::Phase::failed);
    ASSERT_NE(none->fallbackView(), nullptr);
    EXPECT_TRUE(none->fallbackView()->isVisible());

    auto *custom = new QLabel(QStringLiteral("none"));
    auto *missing = host.mount(new ImageBuilder(
        {.asset = QStringLiteral("asset/img/missing.png"), .errorWidget = custom}));
    EXPECT_EQ(missing->phase(), ImageBuilder::Phase::failed);
    // The caller's widget is placed inside the fallback view and does not replace it.
    EXPECT_TRUE(missing->fallbackView()->isAncestorOf(custom));

    auto *escaping = host.mount(new ImageBuilder({.asset = QStringLiteral("../../etc/passwd")}));
    // A path that climbs out of the asset directory ends in the fallback, just like a missing
    // picture.
    EXPECT_EQ(escaping->phase(), ImageBuilder::Phase::failed);

    auto *picture = host.mount(new ImageBuilder(
        {.asset = QStringLiteral("asset/img/vorna.svg"), .width = 40, .fit = ImageFit::contain}));
    ASSERT_EQ(picture->phase(), ImageBuilder::Phase::loaded);
    // The size in pixels depends on the screen: 40 at a ratio of 1, 80 at 2. The expected value is
    // therefore worked out for the widget's own ratio.
    const int expected = *ImageBuilder::decodeExtent(40, picture->devicePixelRatioF());
    EXPECT_EQ(picture->image().width(), expected);
    // Only the width was given, so the height has to follow from the shape of the picture.
    EXPECT_EQ(picture->image().height(), expected);  // the picture is square
    EXPECT_EQ(picture->fallbackView(), nullptr);
}

TEST(ImageBuilder, ANetworkImageThatCannotLoadFallsBack)
{
    test::FrameHost host;
    auto *notWeb = host.mount(new ImageBuilder({.url = QStringLiteral("file:///etc/hosts")}));
    // A URL that is not a web address fails at once, without a loading phase.
    EXPECT_EQ(notWeb->phase(), ImageBuilder::Phase::failed);

    auto *unreachable =
        host.mount(new ImageBuilder({.url = QStringLiteral("http://127.0.0.1:9/logo.png")}));
    // Normally nothing listens on this port of the local machine, so the request fails without any
    // outside network. It has not been answered yet, and the placeholder with its flame shows
    // meanwhile.
    EXPECT_EQ(unreachable->phase(), ImageBuilder::Phase::loading);
    ASSERT_NE(unreachable->placeholderView(), nullptr);
    EXPECT_EQ(unreachable->placeholderView()->findChildren<IgnitingFlame *>().size(), 1);
    // Waits up to five seconds and keeps the event loop running, which the request needs to report
    // its failure.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return unreachable->phase() == ImageBuilder::Phase::failed; }, 5000));
    // The placeholder view still exists after the failure and is merely hidden, so it can be asked
    // here.
    EXPECT_FALSE(unreachable->placeholderView()->isVisible());
}

TEST(DashedRRectBorder, DashesRunThreeOnTwoOffAndStopAtTheEnd)
{
    using Pieces = std::vector<std::pair<qreal, qreal>>;
    // Dashes start every 3 + 2 = 5 units, at 0, 5 and 10, and the last is cut off at the end of
    // the line, at 12.
    EXPECT_EQ(DashedRRectBorder::dashPieces(12, 3, 2), (Pieces{{0, 3}, {5, 8}, {10, 12}}));
    // The next dash would start exactly at the end, so no empty piece is added for it.
    EXPECT_EQ(DashedRRectBorder::dashPieces(10, 3, 2), (Pieces{{0, 3}, {5, 8}}));
    EXPECT_EQ(DashedRRectBorder::dashPieces(2, 3, 2), (Pieces{{0, 2}}));
    EXPECT_TRUE(DashedRRectBorder::dashPieces(0, 3, 2).empty());
    // With no dash and no gap a walk along the line would never advance, and along an infinite
    // length it would never end; both give no pieces.
    EXPECT_TRUE(DashedRRectBorder::dashPieces(10, 0, 0).empty());
    EXPECT_TRUE(
        DashedRRectBorder::dashPieces(std::numeric_limits<qreal>::infinity(), 3, 2).empty());

    // Half a pixel inside the box with fully rounded ends.
    const QRectF frame = DashedRRectBorder::framePath(QSizeF(80, 24), 999).boundingRect();
    // Half a pixel off each side turns 80 × 24 into 79 × 23.
    EXPECT_EQ(frame, QRectF(0.5, 0.5, 79, 23));
    // The radius of 999 is cut down to half the height, 11.5, so the ends are half circles. Two
    // straight sides of 56 and a full circle of diameter 23 make about 184.3; the tolerance allows
    // for the curves being approximated.
    const qreal pill = 2 * (79 - 23) + M_PI * 23;
    EXPECT_NEAR(DashedRRectBorder::framePath(QSizeF(80, 24), 999).length(), pill, 0.5);
}

TEST(SvgBuilder, DrawsTheAssetAtItsHeightOrAFlameWithoutOne)
{
    test::FrameHost host;
    auto *empty = host.mount(new SvgBuilder(QString(), 48));
    EXPECT_FALSE(empty->isLoaded());
    // Mounting asks for the window's full height of 640, so 48 shows that the widget holds to the
    // height it was given.
    EXPECT_EQ(empty->height(), 48);
    ASSERT_EQ(empty->findChildren<IgnitingFlame *>().size(), 1);
    EXPECT_EQ(empty->findChildren<IgnitingFlame *>().front()->flameSize(), 28);

    auto *svg = host.mount(new SvgBuilder(QStringLiteral("asset/img/vorna.svg"), 48));
    EXPECT_TRUE(svg->isLoaded());
    // Only the height is passed in; the width of 48 follows from the square picture.
    EXPECT_EQ(svg->sizeHint(), QSize(48, 48));
    EXPECT_TRUE(svg->findChildren<IgnitingFlame *>().isEmpty());
}

}  // namespace
