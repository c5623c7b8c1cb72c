#pragma once

#include <QRandomGenerator>

#include <array>
#include <vector>

namespace vorna {

// The 3 × 3 sliding puzzle: eight tiles (1 to 8) and the gap (0) in row-major order. It
// starts solved, with the gap bottom right.
class SlidingPuzzle final
{
public:
    using Board = std::array<int, 9>;
    static constexpr Board kSolved{1, 2, 3, 4, 5, 6, 7, 8, 0};
    static constexpr int kDefaultSteps = 150;

    const Board &tileOrder() const { return m_tiles; }
    int moveCount() const { return m_moves; }
    int gapIndex() const;

    // Deals a new board by a random walk of the gap of steps moves that never steps straight
    // back, so that every board can be solved; moveCount starts again at 0. A walk that ends
    // on the solved board walks again. random: a fresh source when none is given.
    void shuffle(int steps = kDefaultSteps, QRandomGenerator *random = nullptr);
    // The cells next to index: above, below, left, right, as far as the board goes.
    static std::vector<int> neighborsOf(int index);
    // Slides the tile at index into the gap when they touch; false otherwise.
    bool tryMove(int index);
    bool isSolved() const { return m_tiles == kSolved; }

private:
    void walk(int steps, QRandomGenerator &random);

    Board m_tiles = kSolved;
    int m_moves = 0;
};

}  // namespace vorna
