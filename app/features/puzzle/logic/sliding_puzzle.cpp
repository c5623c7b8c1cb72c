/*
 * Deals and plays the board by one kind of step, a swap of the gap with a cell next to it.
 */
#include "sliding_puzzle.h"

#include <algorithm>

namespace vorna {

int SlidingPuzzle::gapIndex() const
{
    // Relies on the board holding one 0; without it the result would be 9, past the last cell.
    return int(std::find(m_tiles.begin(), m_tiles.end(), 0) - m_tiles.begin());
}

// Index 5 is row 1, column 2, so it gives 2, 8 and 4.
std::vector<int> SlidingPuzzle::neighborsOf(int index)
{
    const int row = index / 3;
    const int column = index % 3;
    std::vector<int> found;
    if (row > 0)
        found.push_back(index - 3);
    if (row < 2)
        found.push_back(index + 3);
    if (column > 0)
        found.push_back(index - 1);
    if (column < 2)
        found.push_back(index + 1);
    return found;
}

void SlidingPuzzle::walk(int steps, QRandomGenerator &random)
{
    m_tiles = kSolved;
    int gap = gapIndex();
    int previous = -1;
    for (int step = 0; step < steps; ++step) {
        std::vector<int> next = neighborsOf(gap);
        // Even a corner has two neighbours, so one is always left to choose from. On the first
        // step -1 removes nothing.
        std::erase(next, previous);
        const int chosen = next[random.bounded(int(next.size()))];
        std::swap(m_tiles[gap], m_tiles[chosen]);
        previous = gap;
        gap = chosen;
    }
}

void SlidingPuzzle::shuffle(int steps, QRandomGenerator *random)
{
    QRandomGenerator fresh = QRandomGenerator::securelySeeded();
    QRandomGenerator &source = random ? *random : fresh;
    // A walk of 0 steps stays solved, so the loop below needs its check on steps to end.
    walk(steps, source);
    // A solved deal would end the game before it starts.
    while (steps > 0 && isSolved())
        walk(steps, source);
    m_moves = 0;
}

bool SlidingPuzzle::tryMove(int index)
{
    const int gap = gapIndex();
    const std::vector<int> near = neighborsOf(gap);
    if (index == gap || std::find(near.begin(), near.end(), index) == near.end())
        return false;
    std::swap(m_tiles[gap], m_tiles[index]);
    ++m_moves;
    return true;
}

}  // namespace vorna
