/*
 * Keeps the board and whose turn it is; winner and draw are worked out from the cells, and a move
 * is refused once either holds.
 */
#include "tic_tac_toe_game.h"

#include <algorithm>

namespace vorna {

namespace {

// Cells are numbered row by row, so cell 5 is row 1, column 2.
constexpr int kTicLines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                 {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};

}  // namespace

std::optional<QString> ticTacToeWinnerOf(const std::array<QString, 9> &cells)
{
    for (const auto &line : kTicLines) {
        const QString &first = cells[line[0]];
        // Without the empty check, three blank cells would win.
        if (!first.isEmpty() && first == cells[line[1]] && first == cells[line[2]])
            return first;
    }
    return std::nullopt;
}

bool TicTacToeGame::isDraw() const
{
    // A full board with a line is a win, not a draw.
    return !winner() && std::none_of(m_cells.begin(), m_cells.end(),
                                     [](const QString &cell) { return cell.isEmpty(); });
}

bool TicTacToeGame::tryMove(int index)
{
    // The range is tested first, before index reaches the array.
    if (index < 0 || index >= 9 || !m_cells[index].isEmpty() || winner() || isDraw())
        return false;
    m_cells[index] = m_current;
    m_current = m_current == QLatin1String("X") ? QStringLiteral("O") : QStringLiteral("X");
    return true;
}

void TicTacToeGame::reset()
{
    m_cells = {};
    m_current = QStringLiteral("X");
}

}  // namespace vorna
