/*
 * Checks the width rules of the page layout: the breakpoint from which a window counts as wide,
 * and the two wrappers that cap and centre their content. Each wrapper is tested first through its
 * static calculation, then as a shown widget whose child's geometry is read after a resize.
 */
#include "core/layout/sliver_vorna_content_width.h"
#include "core/layout/vorna_content_width.h"
#include "core/layout/vorna_layout.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

using vorna::SliverVornaContentWidth;
using vorna::VornaContentWidth;
using vorna::VornaLayout;

TEST(VornaLayoutTest, WideFromEightHundredFortyLogicalPixels)
{
    // 839.9 must still be narrow, so a fractional width may not be rounded before the comparison.
    const std::vector<std::pair<qreal, bool>> cases{
        {0, false},  {480, false},  {839, false}, {839.9, false},
        {840, true}, {840.1, true}, {1280, true},
    };
    for (const auto &[width, wide] : cases)
        EXPECT_EQ(VornaLayout::isWideWidth(width), wide) << width;
}

TEST(VornaLayoutTest, AskedOfAnyWidgetAnswersForItsWindow)
{
    QWidget window;
    QWidget page(&window);
    QWidget narrowCard(&page);
    // The card stays 100 wide throughout, so a wide answer can only come from the window's width.
    narrowCard.resize(100, 40);
    for (const auto &[width, wide] : {std::pair{839, false}, std::pair{840, true}}) {
        window.resize(width, 600);
        EXPECT_EQ(VornaLayout::isWide(&narrowCard), wide) << width;
    }
}

TEST(VornaContentWidthTest, ChildGeometry)
{
    struct Case
    {
        std::optional<int> width;
        std::optional<int> height;
        int maxWidth;
        QRect expected;
    };
    const QSize childSize(1500, 300);
    // Spare width is halved in whole pixels: 1600 - 1040 = 560 gives x = 280, while 1041 leaves 1
    // and gives x = 0. A missing width or height falls back to the child's own 1500 or 300.
    const std::vector<Case> cases{
        {1600, 900, 1040, {280, 0, 1040, 900}},
        {700, 900, 1040, {0, 0, 700, 900}},
        {1040, 900, 1040, {0, 0, 1040, 900}},
        {1280, 720, 480, {400, 0, 480, 720}},
        {1041, 10, 1040, {0, 0, 1040, 10}},
        {std::nullopt, 900, 1040, {0, 0, 1500, 900}},  // unbounded width: not capped
        {1600, std::nullopt, 1040, {280, 0, 1040, 300}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(VornaContentWidth::childGeometry(c.width, c.height, c.maxWidth, childSize),
                  c.expected)
            << c.width.value_or(-1) << "x" << c.height.value_or(-1) << " cap " << c.maxWidth;
    }
}

TEST(VornaContentWidthTest, FollowsTheWindowWidth)
{
    auto *content = new QWidget;
    VornaContentWidth frame(content);
    frame.resize(1600, 900);
    frame.show();
    EXPECT_EQ(content->geometry(), QRect(280, 0, 1040, 900));
    frame.resize(700, 500);
    EXPECT_EQ(content->geometry(), QRect(0, 0, 700, 500));
    // The new cap has to apply at once, without a resize or an event pass: (700 - 480) / 2 = 110.
    frame.setMaxWidth(VornaContentWidth::formMaxWidth);
    EXPECT_EQ(content->geometry(), QRect(110, 0, 480, 500));
}

TEST(SliverVornaContentWidthTest, PaddingCentresTheListContent)
{
    struct Case
    {
        qreal extent;
        qreal side;
    };
    // Each side is 14 plus half of what exceeds 1040, kept fractional: 1400 gives 180 + 14 = 194.
    const std::vector<Case> cases{
        {0, 14}, {1000, 14}, {1040, 14}, {1041, 14.5}, {1400, 194}, {2040, 514},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SliverVornaContentWidth::padding(c.extent), QMarginsF(c.side, 14, c.side, 90))
            << c.extent;
}

TEST(SliverVornaContentWidthTest, LaysOutItsSliverInsideThePadding)
{
    auto *list = new QWidget;
    SliverVornaContentWidth content(list);
    content.show();
    struct Case
    {
        int width;
        QRect expected;
    };
    // At 1400 the list gets 1400 - 2 * 194 = 1012, and its height is 600 - 14 - 90 = 496.
    const std::vector<Case> cases{
        {1000, {14, 14, 972, 496}},
        {1400, {194, 14, 1012, 496}},
        {1401, {194, 14, 1012, 496}},  // the odd pixel goes to the right
    };
    for (const Case &c : cases) {
        content.resize(c.width, 600);
        // Delivers pending layout requests now, as no event loop runs here to do it before the
        // geometry is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(list->geometry(), c.expected) << c.width;
    }
}

}  // namespace
