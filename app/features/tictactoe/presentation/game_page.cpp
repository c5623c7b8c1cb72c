/*
 * Runs a tic-tac-toe page that holds its own board, turn and list of results. A tap enters
 * handleTap, which places the mark, looks for a win or a draw and records a finished game;
 * showGame then copies that state into the cells, the status line and the table. startNextGame
 * changes state only, so showGame has to follow it. One optional timer id stands for the next game
 * waiting after a win.
 */
#include "game_page.h"

#include "widgets/game_results_table.h"
#include "widgets/tic_cell.h"

#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/feedback/confetti_burst.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace vorna {

namespace {

constexpr int kGameCellGap = 8;
// Cells are numbered row * 3 + column, so 4 is the centre and {2, 4, 6} runs from the top right to
// the bottom left.
constexpr int kGameLines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                  {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};

// At 3000 ms the burst is set to last longer than the 2500 ms of kNextGameDelayMs, so it can reach
// half a second into the next game.
ConfettiSettings gameConfetti()
{
    return {.colors = {QColor(0x21, 0x96, 0xF3), QColor(0xF4, 0x43, 0x36), QColor(0xFF, 0xC1, 0x07),
                       QColor(0x4C, 0xAF, 0x50)},
            .durationMs = 3000};
}

// The board fills the width and stays square.
class GameBoard final : public QWidget
{
public:
    GameBoard()
    {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
};

}  // namespace

GamePage::GamePage(QWidget *parent)
    : QWidget(parent)
    , m_status(new KitText({.style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary},
                            .alignment = Qt::AlignHCenter}))
    , m_table(new GameResultsTable)
    , m_restart(new AppBarButton({.name = QStringLiteral("refresh")}, [this] { restartGame(); }))
{
    followLanguage(m_restart, [this] {
        m_restart->setToolTip(l10n::gamePlayAgain(m_restart));
        m_restart->setAccessibleName(l10n::gamePlayAgain(m_restart));
    });
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s24);
    column->setSpacing(Spacing::s16);
    auto *board = new GameBoard;
    board->setMaximumWidth(480);
    auto *grid = new QGridLayout(board);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kGameCellGap);
    for (int index = 0; index < 9; ++index) {
        m_cellWidgets[index] = new GameCell(index, [this](int at) { handleTap(at); });
        grid->addWidget(m_cellWidgets[index], index / 3, index % 3);
    }
    for (int line = 0; line < 3; ++line) {
        grid->setRowStretch(line, 1);
        grid->setColumnStretch(line, 1);
    }
    auto *boardRow = new QHBoxLayout;
    boardRow->addStretch(1);
    // The board gets 100 of the 102 stretch parts until it meets its maximum width of 480; beyond
    // that the two equal stretches take up the rest and keep it centred.
    boardRow->addWidget(board, 100);
    boardRow->addStretch(1);
    column->addLayout(boardRow);
    column->addWidget(m_status);
    column->addWidget(m_table);
    column->addStretch(1);
    auto *appBar = new VornaAppBar(TextKey(&l10n::gameTicTacToe));
    appBar->addAction(m_restart);
    auto *frame =
        new VornaScaffold({.appBar = appBar, .body = VornaScaffold::scrollingBody(content)}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    m_confetti = new ConfettiBurst(gameConfetti(), this);
    // Comes last because showGame writes through the cell pointers filled in by the loop above.
    showGame();
}

GamePage::~GamePage()
{
    // A next game still pending is skipped once the page has closed.
    cancelNextGame();
}

std::optional<QString> GamePage::checkWinner(const std::array<QString, 9> &cells)
{
    for (const auto &line : kGameLines) {
        const QString &first = cells[line[0]];
        // Three empty cells are equal too, so without this skip an empty line would count as won.
        if (first.isEmpty())
            continue;
        if (first == cells[line[1]] && first == cells[line[2]])
            return first;
    }
    return std::nullopt;
}

void GamePage::handleTap(int index)
{
    // The range is tested before m_cells[index] is read. A set m_winner refuses taps while the won
    // board is still on show.
    if (index < 0 || index >= 9 || !m_cells[index].isEmpty() || m_winner)
        return;
    // The phone's click sound has nothing to play on here.
    m_cells[index] = m_current;
    m_winner = checkWinner(m_cells);
    // Fullness is looked at only without a winner, so a ninth mark that completes a line is
    // recorded as a win and not as a draw.
    if (!m_winner)
        m_drawn = std::none_of(m_cells.begin(), m_cells.end(),
                               [](const QString &cell) { return cell.isEmpty(); });
    if (m_winner || m_drawn) {
        // Recorded before startNextGame can clear m_winner; a draw goes in as an empty optional.
        m_results.push_back(m_winner);
        if (m_drawn) {
            startNextGame();
        } else {
            m_confetti->play();
            cancelNextGame();
            m_nextGame =
                Clock::current().startTimer(std::chrono::milliseconds(kNextGameDelayMs), [this] {
                    // The timer has fired, so its id is dropped first; a later cancelNextGame then
                    // has nothing to cancel.
                    m_nextGame.reset();
                    startNextGame();
                    showGame();
                });
        }
    } else {
        // The turn passes only while the game goes on. After a win m_current keeps the winner's
        // mark until startNextGame sets it back to "X".
        m_current = m_current == QLatin1String("X") ? QStringLiteral("O") : QStringLiteral("X");
    }
    showGame();
}

// Leaves m_results and any pending timer alone; a caller that must drop the timer calls
// cancelNextGame first.
void GamePage::startNextGame()
{
    m_cells = {};
    m_current = QStringLiteral("X");
    m_winner.reset();
    m_drawn = false;
}

void GamePage::cancelNextGame()
{
    if (m_nextGame)
        Clock::current().cancelTimer(*m_nextGame);
    m_nextGame.reset();
}

void GamePage::restartGame()
{
    // A restart during the pause after a win replaces the pending start of the next game,
    // which would otherwise clear the moves made since.
    cancelNextGame();
    startNextGame();
    showGame();
}

void GamePage::showGame()
{
    for (int index = 0; index < 9; ++index)
        m_cellWidgets[index]->setMark(m_cells[index]);
    // The status closure captures copies, so its text depends on the state of this call and not on
    // members that change later.
    const std::optional<QString> winner = m_winner;
    const QString current = m_current;
    m_status->setArgs({.key = [winner, current](const QWidget *context) -> QString {
                           return winner ? l10n::gameWinner(context, *winner)
                                         : l10n::gameCurrentPlayer(context, current);
                       },
                       .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary},
                       .alignment = Qt::AlignHCenter});
    m_table->setResults(m_results);
}

}  // namespace vorna
