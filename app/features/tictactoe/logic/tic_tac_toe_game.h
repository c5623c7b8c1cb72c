#pragma once

#include <QString>

#include <array>
#include <optional>

namespace vorna {

// The winner of a 3 × 3 board of "X", "O" and "" cells in row-major order: the mark of the
// first complete line among the rows, the columns and the two diagonals, else none.
std::optional<QString> ticTacToeWinnerOf(const std::array<QString, 9> &cells);

// Tic-tac-toe for two players on one device; "X" always opens.
class TicTacToeGame final
{
public:
    const std::array<QString, 9> &boardCells() const { return m_cells; }
    const QString &currentMark() const { return m_current; }

    std::optional<QString> winner() const { return ticTacToeWinnerOf(m_cells); }
    bool isDraw() const;
    bool isOver() const { return winner().has_value() || isDraw(); }
    // Puts the current mark into an empty cell of a game still on and hands the turn over.
    bool tryMove(int index);
    void reset();

private:
    std::array<QString, 9> m_cells{};
    QString m_current = QStringLiteral("X");
};

}  // namespace vorna
