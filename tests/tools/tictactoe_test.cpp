// Tic-tac-toe's rules, its page, and the hidden game with its results and win pause on the
// test clock.
#include "features/tictactoe/logic/tic_tac_toe_game.h"
#include "features/tictactoe/presentation/game_page.h"
#include "features/tictactoe/presentation/tic_tac_toe_page.h"
#include "features/tictactoe/presentation/widgets/game_results_table.h"
#include "features/tictactoe/presentation/widgets/tic_cell.h"
#include "features/tictactoe/tictactoe_routes.h"

#include "core/frame/app_bar_button.h"
#include "core/navigation/tile_routes.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/confetti_burst.h"
#include "core/widget/kit/kit_text.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"

#include <QTest>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;

// Turns nine characters into a board, row by row from the top left. A dot leaves the cell an empty
// string, and any other character becomes its mark: "X..X..X.." puts X in cells 0, 3 and 6, the
// left column. The text must have at least nine characters, since indexes 0 to 8 are read without
// a check.
std::array<QString, 9> boardOf(const char *marks)
{
    std::array<QString, 9> cells{};
    for (int index = 0; index < 9; ++index) {
        if (marks[index] != '.')
            cells[index] = QString(QLatin1Char(marks[index]));
    }
    return cells;
}

TEST(TicTacToeRulesTest, LinesInOrderGiveTheWinner)
{
    // Covers a row, a column and both diagonals, then two boards without a winner: a full one, and
    // an empty one, where three equal but empty cells must not count as a line.
    const struct
    {
        const char *board;
        std::optional<QString> winner;
    } cases[] = {
        {"XXX......", QStringLiteral("X")}, {"..O.O.O..", QStringLiteral("O")},
        {"X..X..X..", QStringLiteral("X")}, {"XOXXOOOXX", std::nullopt},
        {".........", std::nullopt},        {"O...O...O", QStringLiteral("O")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.board);
        EXPECT_EQ(ticTacToeWinnerOf(boardOf(row.board)), row.winner);
        // The page's own check must agree with the rules' function on every board.
        EXPECT_EQ(GamePage::checkWinner(boardOf(row.board)), row.winner);
    }
}

// Holds the root as a plain member, which is built after the fixture base and destroyed before it.
// The two pages under test share the routes, so open() takes the page's type and gives null when
// another page is on top.
class TicTacToePageTest : public AppFixture
{
protected:
    TicTacToePageTest() { addTicTacToeRoutes(m_root.routes); }

    template <typename Page> Page *open(const QString &location)
    {
        m_root.open(location);
        return qobject_cast<Page *>(m_root.navigator->currentPage());
    }

    AppRootStandIn m_root;
};

TEST_F(TicTacToePageTest, FireWinsAndPlayAgainStartsWithFire)
{
    auto *page = open<TicTacToePage>(kTicTacToeRoute.path());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->statusText()->text(), u"Fire's turn");
    EXPECT_FALSE(page->playAgainButton()->isVisible());
    QTest::mouseClick(page->cell(0), Qt::LeftButton);
    EXPECT_EQ(page->statusText()->text(), u"Cylinder's turn");
    // A filled cell refuses.
    QTest::mouseClick(page->cell(0), Qt::LeftButton);
    EXPECT_EQ(page->statusText()->text(), u"Cylinder's turn");
    // Cylinder takes 3 and 4, Fire takes 1 and 2, and with cell 0 Fire has the top row. Had the
    // refused click passed the turn, the marks would fall the other way round.
    for (int index : {3, 1, 4, 2})
        QTest::mouseClick(page->cell(index), Qt::LeftButton);
    EXPECT_EQ(page->statusText()->text(), u"Fire wins!");
    EXPECT_TRUE(page->playAgainButton()->isVisible());
    // Cell 8 is still empty, but the board takes no more moves once the game is won.
    QTest::mouseClick(page->cell(8), Qt::LeftButton);
    EXPECT_EQ(page->cell(8)->mark(), u"");
    QTest::mouseClick(page->playAgainButton(), Qt::LeftButton);
    EXPECT_EQ(page->statusText()->text(), u"Fire's turn");
    for (int index = 0; index < 9; ++index)
        EXPECT_EQ(page->cell(index)->mark(), u"");

    // Fire gets 0, 2, 3, 7 and 8, Cylinder gets 1, 4, 5 and 6: the same full board without a line
    // as "XOXXOOOXX" in the rules test.
    for (int index : {0, 1, 2, 4, 3, 5, 7, 6, 8})
        QTest::mouseClick(page->cell(index), Qt::LeftButton);
    EXPECT_EQ(page->statusText()->text(), u"It's a draw");
}

TEST_F(TicTacToePageTest, AWinPausesTwoAndAHalfSecondsThenTheResultsShowIt)
{
    auto *page = open<GamePage>(kGameRoute.path());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->statusText()->text(), u"Current player: X");
    // X takes 0, 1 and 2 while O takes 4 and 8, so the fifth move wins.
    for (int index : {0, 4, 1, 8, 2})
        QTest::mouseClick(page->cell(index), Qt::LeftButton);
    EXPECT_EQ(page->statusText()->text(), u"Winner: X!");
    QTest::mouseClick(page->cell(5), Qt::LeftButton);
    EXPECT_EQ(page->cell(5)->mark(), u"");
    // The clock stops 100 ms short of the pause and then steps onto its end, which pins the length
    // at exactly 2500 ms without any real waiting.
    m_clock.advance(2400ms);
    EXPECT_EQ(page->cell(0)->mark(), u"X");
    m_clock.advance(100ms);
    EXPECT_EQ(page->cell(0)->mark(), u"");
    EXPECT_EQ(page->statusText()->text(), u"Current player: X");
    GameResultsTable *table = page->resultsTable();
    // Row 0 is the header, so one finished game makes two rows.
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->cellText(0, 0), u"Game");
    EXPECT_EQ(table->cellText(1, 0), u"1");
    EXPECT_EQ(table->cellText(1, 1), u"Win");
    EXPECT_EQ(table->cellText(1, 2), u"Lose");

    // A draw adds its row and clears the board at once.
    for (int index : {0, 1, 2, 4, 3, 5, 7, 6, 8})
        QTest::mouseClick(page->cell(index), Qt::LeftButton);
    // The clock has not moved since the last click, so the draw had no pause.
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->cellText(2, 1), u"Draw");
    EXPECT_EQ(table->cellText(2, 2), u"Draw");
    EXPECT_EQ(page->cell(0)->mark(), u"");

    // The refresh in mid-game clears the board without a row.
    QTest::mouseClick(page->cell(4), Qt::LeftButton);
    QTest::mouseClick(page->restartButton(), Qt::LeftButton);
    EXPECT_EQ(page->cell(4)->mark(), u"");
    EXPECT_EQ(table->rowCount(), 3);
}

TEST_F(TicTacToePageTest, ARestartDuringThePauseKeepsTheMovesMadeAfterIt)
{
    auto *page = open<GamePage>(kGameRoute.path());
    ASSERT_NE(page, nullptr);
    for (int index : {0, 4, 1, 8, 2})
        page->handleTap(index);
    // Counted from the win, the restart comes at 1000 ms, the new move at 2000 and the check at
    // 3000. The first pause would have ended at 2500, so a timer that outlived the restart would
    // wipe the new move.
    m_clock.advance(1000ms);
    page->restartGame();
    m_clock.advance(1000ms);
    page->handleTap(4);
    m_clock.advance(1000ms);
    EXPECT_EQ(page->cell(4)->mark(), u"X");
    // The won game is counted once, whether its pause runs out or is cut short.
    EXPECT_EQ(page->gameResults().size(), 1u);
}

TEST_F(TicTacToePageTest, CellsPlayFromTheKeyboardAndNameTheirMark)
{
    auto *page = open<GamePage>(kGameRoute.path());
    ASSERT_NE(page, nullptr);
    page->cell(4)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->cell(4), Qt::Key_Space);
    EXPECT_EQ(page->cell(4)->mark(), u"X");
    // The spoken name counts cells from one, so index 4 reads as 5, followed by its mark.
    EXPECT_EQ(page->cell(4)->accessibleName(), u"5 X");
    EXPECT_EQ(page->restartButton()->accessibleName(), u"Play again");
    QTest::keyClick(page->restartButton(), Qt::Key_Return);
    page->restartButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->restartButton(), Qt::Key_Return);
    EXPECT_EQ(page->cell(4)->mark(), u"");
}

TEST_F(TicTacToePageTest, ClosingThePageDuringThePauseIsQuiet)
{
    // Made directly under the window instead of through the navigator, so the test can delete it
    // in the middle of the pause.
    auto *page = new GamePage(&m_root.window);
    for (int index : {0, 4, 1, 8, 2})
        page->handleTap(index);
    ASSERT_TRUE(page->winnerMark().has_value());
    const std::size_t pending = m_clock.pendingTimers();
    delete page;
    // Deleting the page must take its pause timer off the clock. The advance afterwards goes past
    // 2500 ms, where a timer left behind would run against a page that no longer exists.
    EXPECT_LT(m_clock.pendingTimers(), pending);
    m_clock.advance(3000ms);
}

}  // namespace
}  // namespace vorna::test
