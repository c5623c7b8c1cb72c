#pragma once

#include "features/tictactoe/logic/tic_tac_toe_game.h"

#include <QWidget>

#include <array>

namespace vorna {

class CusButton;
class KitText;
class TicCell;

// Fire ("X", the flame) against Cylinder ("O", the brand mark) on one device: the status
// line, the board and, once the game is over, "Play again". A new game every time the page
// opens.
class TicTacToePage final : public QWidget
{
    Q_OBJECT

public:
    explicit TicTacToePage(QWidget *parent);

    const TicTacToeGame &game() const { return m_game; }
    KitText *statusText() const { return m_status; }
    TicCell *cell(int index) const { return m_cells[index]; }
    CusButton *playAgainButton() const { return m_playAgain; }
    // The status line's text key for the game as it stands.
    static QString statusOf(const QWidget *context, const TicTacToeGame &game);

private:
    void tap(int index);
    void showGame();

    TicTacToeGame m_game;
    KitText *m_status;
    std::array<TicCell *, 9> m_cells{};
    CusButton *m_playAgain;
};

}  // namespace vorna
