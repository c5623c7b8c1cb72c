/*
 * Shows a two-player tic-tac-toe page whose rules live in a TicTacToeGame. A cell reports its
 * index to tap, which offers the move to the game and refreshes the page only if it was accepted.
 * showGame is the one place that carries game state to the widgets: the nine marks, the status
 * text and whether the play-again button is visible. That button resets the same game object and
 * calls showGame too.
 */
#include "tic_tac_toe_page.h"

#include "widgets/tic_cell.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QGridLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The sizes fit together: 258 less two borders of 10 and two gaps of 2 leaves 234, so each of the
// three columns is 78 wide. Changing one of them changes the cell size.
constexpr int kTicBoardSide = 258;
constexpr int kTicFrameBorder = 10;
constexpr int kTicCellGap = 2;
constexpr int kTicPlayAgainHeight = 46;

// The board's square frame: a diagonal gradient border around a rounded well.
class TicBoardFrame final : public KitWidget
{
public:
    TicBoardFrame() { setFixedSize(kTicBoardSide, kTicBoardSide); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &colors = theme();
        // The half-pixel inset keeps the antialiased edge inside the widget.
        const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient gradient(outer.topLeft(), outer.bottomRight());
        gradient.setColorAt(0, colors.primary);
        gradient.setColorAt(1, colors.accent);
        QPainterPath frame;
        frame.addRoundedRect(outer, 18, 18);
        painter.fillPath(frame, gradient);
        QPainterPath well;
        // The well starts 8 inside the frame while the cells start at the layout margin of 10, so
        // a thin strip of the well shows around them. It is filled over the gradient, which leaves
        // only the border band visible.
        well.addRoundedRect(outer.adjusted(kTicFrameBorder - 2, kTicFrameBorder - 2,
                                           -kTicFrameBorder + 2, -kTicFrameBorder + 2),
                            12, 12);
        painter.fillPath(well, colors.surfaceMuted);
    }
};

}  // namespace

TicTacToePage::TicTacToePage(QWidget *parent)
    : QWidget(parent)
    , m_status(new KitText({.style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary},
                            .alignment = Qt::AlignHCenter}))
    , m_playAgain(new CusButton({.labelKey = &l10n::gamePlayAgain, .onPressed = [this] {
                                     // Resetting the game does not touch the widgets, so showGame
                                     // must follow to clear the cells and hide this button.
                                     m_game.reset();
                                     showGame();
                                 }}))
{
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s24, Spacing::s16, Spacing::s24);
    column->setSpacing(Spacing::s20);
    column->addWidget(m_status);
    auto *board = new TicBoardFrame;
    auto *grid = new QGridLayout(board);
    grid->setContentsMargins(kTicFrameBorder, kTicFrameBorder, kTicFrameBorder, kTicFrameBorder);
    grid->setSpacing(kTicCellGap);
    for (int index = 0; index < 9; ++index) {
        m_cells[index] = new TicCell(index, [this](int at) { tap(at); });
        grid->addWidget(m_cells[index], index / 3, index % 3);
    }
    column->addWidget(board, 0, Qt::AlignHCenter);
    m_playAgain->setMinimumHeight(kTicPlayAgainHeight);
    column->addWidget(m_playAgain, 0, Qt::AlignHCenter);
    column->addStretch(1);
    auto *frame = new VornaScaffold({.appBar = new VornaAppBar(TextKey(&l10n::gameTicTacToe)),
                                     .body = VornaScaffold::scrollingBody(content),
                                     .pattern = true},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // The cells must exist by now, as showGame calls setMark on all nine. It also hides the
    // play-again button for the new game.
    showGame();
}

QString TicTacToePage::statusOf(const QWidget *context, const TicTacToeGame &game)
{
    // An optional without a value equals neither mark, so a game without a winner falls through to
    // the draw and turn texts. The winner is tested first, so a full board with a complete line
    // reads as a win.
    const std::optional<QString> winner = game.winner();
    if (winner == u"X")
        return l10n::ticFireWins(context);
    if (winner == u"O")
        return l10n::ticCylinderWins(context);
    if (game.isDraw())
        return l10n::ticDraw(context);
    return game.currentMark() == u"X" ? l10n::ticFireTurn(context) : l10n::ticCylinderTurn(context);
}

void TicTacToePage::tap(int index)
{
    // A refused move changes nothing; the selection click of a phone has no actuator here.
    if (m_game.tryMove(index))
        showGame();
}

void TicTacToePage::showGame()
{
    for (int index = 0; index < 9; ++index)
        m_cells[index]->setMark(m_game.boardCells()[index]);
    // The closure owns a copy of the game, so statusOf sees the position of this call even if it
    // runs after m_game has moved on.
    const TicTacToeGame game = m_game;
    m_status->setArgs(
        {.key = [game](const QWidget *context) -> QString { return statusOf(context, game); },
         .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary},
         .alignment = Qt::AlignHCenter});
    m_playAgain->setVisible(m_game.isOver());
}

}  // namespace vorna
