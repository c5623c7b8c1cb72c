// The sliding puzzle's rules and its page: deals, moves by tap and by drag, and the solved
// board.
#include "features/puzzle/logic/sliding_puzzle.h"
#include "features/puzzle/presentation/cylinder_puzzle_page.h"
#include "features/puzzle/presentation/widgets/puzzle_board.h"

#include "core/navigation/tile_routes.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/confetti_burst.h"
#include "core/widget/kit/kit_text.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"

#include <QTest>

#include <deque>
#include <set>

namespace vorna::test {
namespace {

// The fewest moves that solve board, by breadth-first search; -1 when none does.
int movesToSolve(const SlidingPuzzle::Board &start)
{
    // Boards are marked when they are queued, not when they are taken out, so none is queued
    // twice. Moves keep the parity of a board, so at most 9! / 2 = 181440 boards can be reached
    // and the search ends.
    std::set<SlidingPuzzle::Board> seen{start};
    std::deque<std::pair<SlidingPuzzle::Board, int>> queue{{start, 0}};
    while (!queue.empty()) {
        // Takes a copy, because pop_front destroys the element on the next line.
        auto [board, depth] = queue.front();
        queue.pop_front();
        // The queue is in order of depth, so the first solved board found is at the smallest
        // number of moves.
        if (board == SlidingPuzzle::kSolved)
            return depth;
        const int gap = int(std::find(board.begin(), board.end(), 0) - board.begin());
        for (int next : SlidingPuzzle::neighborsOf(gap)) {
            SlidingPuzzle::Board moved = board;
            std::swap(moved[gap], moved[next]);
            if (seen.insert(moved).second)
                queue.push_back({moved, depth + 1});
        }
    }
    // The queue ran dry: the start lies in the half of all boards that no move connects to the
    // solved one.
    return -1;
}

TEST(SlidingPuzzleTest, NeighboursInOrderAboveBelowLeftRight)
{
    // Cells are numbered by row, so above and below are 3 away and left and right 1 away. Corner 0
    // has only 3 below and 1 to the right.
    EXPECT_EQ(SlidingPuzzle::neighborsOf(4), (std::vector<int>{1, 7, 3, 5}));
    EXPECT_EQ(SlidingPuzzle::neighborsOf(0), (std::vector<int>{3, 1}));
    EXPECT_EQ(SlidingPuzzle::neighborsOf(8), (std::vector<int>{5, 7}));
}

TEST(SlidingPuzzleTest, AFixedSeedDealsTheSameSolvableUnsolvedBoard)
{
    for (quint32 seed : {1u, 7u, 42u, 2026u}) {
        SlidingPuzzle first;
        SlidingPuzzle second;
        // Two generators with the same seed are needed; a shared one would carry on its sequence
        // and deal the second puzzle differently.
        QRandomGenerator one(seed);
        QRandomGenerator two(seed);
        first.shuffle(SlidingPuzzle::kDefaultSteps, &one);
        second.shuffle(SlidingPuzzle::kDefaultSteps, &two);
        EXPECT_EQ(first.tileOrder(), second.tileOrder());
        EXPECT_FALSE(first.isSolved());
        EXPECT_EQ(first.moveCount(), 0);
        if (seed == 7) {
            // Above 0 rules out both failures at once: −1 for a board that cannot be solved and 0
            // for one that is solved already.
            EXPECT_GT(movesToSolve(first.tileOrder()), 0);
        }
    }
    // Short walks come back to the solved board often; none is dealt.
    QRandomGenerator random(3);
    for (int deal = 0; deal < 200; ++deal) {
        SlidingPuzzle puzzle;
        // The gap can return to its corner only after an even number of moves, so a walk of 12 can
        // end on the solved board. The generator is shared by all deals, so that the walks differ.
        puzzle.shuffle(12, &random);
        ASSERT_FALSE(puzzle.isSolved());
    }
}

TEST(SlidingPuzzleTest, OnlyATileNextToTheGapMoves)
{
    // A new puzzle is solved, with the gap at index 8. tryMove takes a cell index, not a tile
    // number: 8 is the gap itself and 0 does not touch it, so both are refused and not counted.
    SlidingPuzzle puzzle;
    EXPECT_FALSE(puzzle.tryMove(8));
    EXPECT_FALSE(puzzle.tryMove(0));
    EXPECT_EQ(puzzle.moveCount(), 0);
    // Index 7 holds tile 8, which slides into the corner and leaves the gap at 7. Moving index 8
    // afterwards brings it back.
    EXPECT_TRUE(puzzle.tryMove(7));
    EXPECT_EQ(puzzle.moveCount(), 1);
    EXPECT_EQ(puzzle.tileOrder(), (SlidingPuzzle::Board{1, 2, 3, 4, 5, 6, 7, 0, 8}));
    EXPECT_TRUE(puzzle.tryMove(8));
    EXPECT_TRUE(puzzle.isSolved());
}

// Opens the page with a seeded generator, so every run starts from the same board.
class PuzzlePageTest : public AppFixture
{
protected:
    PuzzlePageTest()
    {
        m_root.routes.add(kCylinderPuzzleRoute, [this](QWidget *parent) {
            return new CylinderPuzzlePage(parent, &m_random);
        });
        m_root.open(kCylinderPuzzleRoute.path());
        m_page = qobject_cast<CylinderPuzzlePage *>(m_root.navigator->currentPage());
    }
    // The tile that touches the gap, with its direction.
    PuzzleTile *tileNextToGap() const
    {
        // At least two tiles touch the gap; this gives the one with the lowest number.
        for (int value = 1; value <= 8; ++value) {
            if (m_page->board()->tile(value)->directionToGap())
                return m_page->board()->tile(value);
        }
        return nullptr;
    }

    // Declared before m_root so that it is destroyed after it, since the page is given a pointer
    // to this generator.
    QRandomGenerator m_random{5};
    AppRootStandIn m_root;
    CylinderPuzzlePage *m_page = nullptr;
};

TEST_F(PuzzlePageTest, DragsMoveTowardsTheGapOnlyPastFortyPercentOrAFlick)
{
    ASSERT_NE(m_page, nullptr);
    EXPECT_EQ(m_page->movesText()->text(), u"Moves: 0");
    EXPECT_FALSE(m_page->solvedText()->isVisible());
    PuzzleTile *tile = tileNextToGap();
    ASSERT_NE(tile, nullptr);
    // A step of length one along a row or column, so multiplying it by the cell size gives the
    // offset of a full move.
    const QPointF towards = *tile->directionToGap();
    const qreal cell = m_page->board()->cellSize();

    // Away from the gap, the tile stays in its cell.
    tile->startDrag();
    tile->dragBy(-towards * cell);
    EXPECT_EQ(tile->dragOffset(), QPointF());
    // Slowly to 40 %: it springs back without a move.
    tile->dragBy(towards * cell * 0.4);
    // The argument is the speed at release. Both limits are missed here: 100 px/s is too slow, and
    // exactly 40 % is not yet past 40 %.
    tile->endDrag(towards * 100);
    EXPECT_EQ(m_page->puzzle().moveCount(), 0);
    // A short flick faster than 300 px/s makes the move; never more than one cell.
    tile->startDrag();
    tile->dragBy(towards * cell * 3);
    // A pull of three cells is cut to one, the place of the gap.
    EXPECT_EQ(tile->dragOffset(), towards * cell);
    // Released at rest, so the distance alone makes this move.
    tile->endDrag({});
    EXPECT_EQ(m_page->puzzle().moveCount(), 1);
    // The gap has moved, so the tile and its direction have to be looked up again.
    PuzzleTile *next = tileNextToGap();
    next->startDrag();
    next->dragBy(*next->directionToGap() * cell * 0.1);
    // A tenth of a cell is far too short by distance; the 400 px/s release is what makes the move.
    next->endDrag(*next->directionToGap() * 400);
    EXPECT_EQ(m_page->puzzle().moveCount(), 2);
    EXPECT_EQ(m_page->movesText()->text(), u"Moves: 2");
}

TEST_F(PuzzlePageTest, ASolvedBoardCelebratesIgnoresTapsAndShuffleDealsAgain)
{
    ASSERT_NE(m_page, nullptr);
    // Solve it by the shortest way, tapping the tiles.
    while (!m_page->puzzle().isSolved()) {
        const SlidingPuzzle::Board board = m_page->puzzle().tileOrder();
        const int gap = m_page->puzzle().gapIndex();
        // Some neighbour is always one move nearer to the solution, so every round lowers the
        // depth by one and the loop ends.
        const int depth = movesToSolve(board);
        for (int candidate : SlidingPuzzle::neighborsOf(gap)) {
            SlidingPuzzle::Board moved = board;
            std::swap(moved[gap], moved[candidate]);
            if (movesToSolve(moved) == depth - 1) {
                // tile() takes the tile's number while candidate is a cell index, so the board
                // translates between them.
                QTest::mouseClick(m_page->board()->tile(board[candidate]), Qt::LeftButton);
                break;
            }
        }
    }
    AppRootStandIn::settle();
    EXPECT_TRUE(m_page->solvedText()->isVisible());
    // The stand-in reduces motion: the burst plays nothing.
    EXPECT_FALSE(m_page->confetti()->isPlaying());
    const int moves = m_page->puzzle().moveCount();
    // On the solved board tile 8 lies beside the gap, so the tap would be a legal move; only the
    // solved state makes the page ignore it.
    QTest::mouseClick(m_page->board()->tile(8), Qt::LeftButton);
    EXPECT_EQ(m_page->puzzle().moveCount(), moves);
    QTest::mouseClick(m_page->shuffleButton(), Qt::LeftButton);
    EXPECT_FALSE(m_page->puzzle().isSolved());
    EXPECT_EQ(m_page->movesText()->text(), u"Moves: 0");
}

TEST_F(PuzzlePageTest, ThePreviewCoversTheBoardUntilTheVeilIsTapped)
{
    ASSERT_NE(m_page, nullptr);
    QTest::mouseClick(m_page->previewButton(), Qt::LeftButton);
    ASSERT_TRUE(m_page->previewOverlay()->isVisible());
    // Calls the page directly with a cell that could move, because the overlay would catch a mouse
    // click. The page itself has to refuse the move during the preview.
    m_page->handleTap(SlidingPuzzle::neighborsOf(m_page->puzzle().gapIndex()).front());
    EXPECT_EQ(m_page->puzzle().moveCount(), 0);
    // Clicks near the corner of the overlay; without a position QTest would click its centre.
    QTest::mouseClick(m_page->previewOverlay(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(m_page->previewOverlay()->isVisible());
}

TEST_F(PuzzlePageTest, AConfettiBurstEmitsForItsDurationAndThenFallsAway)
{
    ASSERT_NE(m_page, nullptr);
    ConfettiBurst *burst = m_page->confetti();
    EXPECT_EQ(burst->settings().particlesPerEmission, 30);
    EXPECT_EQ(burst->settings().durationMs, 2000);
    // With reduced motion left on, play would emit nothing and the counts below would stay at 0.
    burst->setReducedMotion(false);
    burst->setSeed(11);
    burst->play();
    // The first emission comes with play itself, before the clock moves.
    EXPECT_EQ(burst->particleCount(), 30);
    EXPECT_EQ(burst->geometry(), m_page->rect());
    // The burst covers the whole page, so without this attribute it would swallow the clicks meant
    // for the tiles.
    EXPECT_TRUE(burst->testAttribute(Qt::WA_TransparentForMouseEvents));
    m_clock.advance(std::chrono::milliseconds(1000));
    EXPECT_TRUE(burst->isEmitting());
    // The clock now stands at 2100 ms, just past the 2000 ms of emission.
    m_clock.advance(std::chrono::milliseconds(1100));
    EXPECT_FALSE(burst->isEmitting());
    // Particles already in the air outlive the emission, so the burst is over only once the last
    // of them is gone.
    m_clock.advance(std::chrono::seconds(20));
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(burst->isPlaying());
}

}  // namespace
}  // namespace vorna::test
