/*
 * Checks a captioned section of rows, and the rows by themselves, by building them without a page
 * and reading back their geometry. The section puts the tiles it is given into its card and stacks
 * them there, while a tile places its icon, texts and chevron and leaves input to its ink well.
 * Nothing lays these widgets out from above, so a test first resizes them to the height they
 * report for a width.
 */
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace vorna;

TEST(VornaGroupedSection, CaptionIsUpperCaseWhereTheScriptHasCase)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Account"), QStringLiteral("ACCOUNT")},
        {QStringLiteral("खाता"), QStringLiteral("खाता")},
    };
    for (const auto &[title, caption] : cases) {
        VornaGroupedSection section({.title = title});
        EXPECT_EQ(section.caption(), caption);
    }
}

TEST(VornaGroupedSection, TilesStackInTheCardAndOnlyTheLastHasNoDivider)
{
    // Row i adds 1 << i, so the sum tells which rows were tapped: rows 1 and 2 give 2 + 4 = 6.
    int taps = 0;
    QList<QWidget *> tiles;
    for (int i = 0; i < 3; ++i) {
        tiles.append(
            new VornaGroupedTile({.icon = {QStringLiteral("person")},
                                  .title = QStringLiteral("Row %1").arg(i),
                                  .subtitle = i == 0 ? QStringLiteral("Second line") : QString(),
                                  .onTap = [&taps, i] { taps += 1 << i; },
                                  .isLast = i == 2}));
    }
    // The tiles have no parent until here. The section makes its card their parent, and with that
    // their owner.
    VornaGroupedSection section({.title = QStringLiteral("Account"), .tiles = tiles});
    section.resize(360, section.heightForWidth(360));
    section.show();
    // Layout requests are posted events, so they must be handled before positions are read.
    QApplication::sendPostedEvents();

    QWidget *card = section.card();
    EXPECT_GE(card->y(), section.captionText()->geometry().bottom() + 8);
    // Runs down the card: a tile must start where the one above it ended, and the sum must come to
    // the card's height.
    int y = 0;
    for (int i = 0; i < 3; ++i) {
        auto *tile = static_cast<VornaGroupedTile *>(tiles[i]);
        EXPECT_EQ(tile->parentWidget(), card);
        EXPECT_EQ(tile->y(), y);
        EXPECT_EQ(tile->width(), card->width());
        EXPECT_EQ(tile->drawsDivider(), i != 2);
        y += tile->height();
    }
    EXPECT_EQ(y, card->height());

    // The row's ink well takes the clicks and keys, with its ink in the card's corners.
    const auto ink = [&tiles](int i) {
        return static_cast<VornaGroupedTile *>(tiles[i])->inkWell();
    };
    // childAt() gives the widget that a click at this point would reach.
    EXPECT_EQ(tiles[1]->childAt(tiles[1]->rect().center()), ink(1));  // under the text too
    QTest::mouseClick(ink(1), Qt::LeftButton);
    QTest::keyClick(ink(2), Qt::Key_Return);
    EXPECT_EQ(taps, 2 + 4);
    const auto corners = [&ink](int i) { return *ink(i)->args().cornerRadii; };
    // The top corners come first. Only the outer rows are rounded, to fit the card.
    EXPECT_EQ(corners(0), (std::array<qreal, 4>{12, 12, 0, 0}));
    EXPECT_EQ(corners(1), (std::array<qreal, 4>{0, 0, 0, 0}));
    EXPECT_EQ(corners(2), (std::array<qreal, 4>{0, 0, 12, 12}));
}

TEST(VornaGroupedTile, ATitleAloneIsCentredBesideTheIconTile)
{
    VornaGroupedTile alone({.icon = {QStringLiteral("place")}, .title = QStringLiteral("Saved")});
    VornaGroupedTile two({.icon = {QStringLiteral("place")},
                          .title = QStringLiteral("Saved"),
                          .subtitle = QStringLiteral("Three addresses")});
    for (VornaGroupedTile *tile : {&alone, &two})
        tile->resize(360, tile->heightForWidth(360));

    EXPECT_EQ(alone.iconTileRect().size(), QSize(30, 30));
    EXPECT_EQ(alone.iconTileRect().left(), 15);
    EXPECT_NEAR(alone.titleRect().center().y(), alone.iconTileRect().center().y(), 1);
    EXPECT_TRUE(alone.subtitleRect().isEmpty());
    EXPECT_EQ(alone.titleRect().left(), 15 + 30 + 12);
    // QRect::right() is the last column inside the rectangle, hence the extra 1: 360 - 15 - 1 =
    // 344.
    EXPECT_EQ(alone.chevronRect().right(), 360 - 15 - 1);

    // bottom() is the title's last row, so 1 leads to the row below it and 2 is the gap.
    EXPECT_EQ(two.subtitleRect().top(), two.titleRect().bottom() + 1 + 2);
    EXPECT_GT(two.height(), alone.height());
    // Larger text grows the row instead of clipping it.
    VornaGroupedTile big({.title = QStringLiteral("Saved addresses and places"), .isLast = true});
    const int normal = big.heightForWidth(240);
    // The tile has already reported a height, so a remembered one must not survive the new scale.
    big.setTextScale(2);
    EXPECT_GT(big.heightForWidth(240), normal);
}

}  // namespace
