#pragma once

#include "core/utils/clock.h"

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

namespace vorna {

class ConfettiBurst;
class GameCell;
class GameResultsTable;
class KitText;
class AppBarButton;

// The hidden tic-tac-toe of plain "X" and "O" with a running table of results. A win
// bursts into confetti and shows its board for 2.5 s before the next game; a draw starts
// the next game at once.
class GamePage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kNextGameDelayMs = 2500;

    explicit GamePage(QWidget *parent);
    ~GamePage() override;

    const std::array<QString, 9> &boardCells() const { return m_cells; }
    const QString &currentMark() const { return m_current; }
    const std::optional<QString> &winnerMark() const { return m_winner; }
    const std::vector<std::optional<QString>> &gameResults() const { return m_results; }
    KitText *statusText() const { return m_status; }
    GameCell *cell(int index) const { return m_cellWidgets[index]; }
    GameResultsTable *resultsTable() const { return m_table; }
    AppBarButton *restartButton() const { return m_restart; }
    ConfettiBurst *confetti() const { return m_confetti; }

    void handleTap(int index);
    // The app bar's refresh: a new game; the results stay.
    void restartGame();
    static std::optional<QString> checkWinner(const std::array<QString, 9> &cells);

private:
    void startNextGame();
    void cancelNextGame();
    void showGame();

    std::array<QString, 9> m_cells{};
    QString m_current = QStringLiteral("X");
    std::optional<QString> m_winner;
    bool m_drawn = false;
    std::vector<std::optional<QString>> m_results;
    std::optional<Clock::TimerId> m_nextGame;
    std::array<GameCell *, 9> m_cellWidgets{};
    KitText *m_status;
    GameResultsTable *m_table;
    AppBarButton *m_restart;
    ConfettiBurst *m_confetti = nullptr;
};

}  // namespace vorna
