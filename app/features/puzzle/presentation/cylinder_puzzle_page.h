#pragma once

#include "features/puzzle/logic/sliding_puzzle.h"

#include <QWidget>

class QBoxLayout;

namespace vorna {

class ConfettiBurst;
class CusButton;
class KitText;
class PuzzleBoard;

// The sliding puzzle of the brand mark: tap or drag tiles into the gap until the picture is
// whole; a burst of confetti when it is. A new board is dealt every time the page opens.
class CylinderPuzzlePage final : public QWidget
{
    Q_OBJECT

public:
    // random: the source of the deals; a fresh one when none is given.
    explicit CylinderPuzzlePage(QWidget *parent, QRandomGenerator *random = nullptr);

    const SlidingPuzzle &puzzle() const { return m_puzzle; }
    PuzzleBoard *board() const { return m_board; }
    KitText *movesText() const { return m_moves; }
    KitText *solvedText() const { return m_solved; }
    CusButton *previewButton() const { return m_previewButton; }
    CusButton *shuffleButton() const { return m_shuffleButton; }
    ConfettiBurst *confetti() const { return m_confetti; }
    QWidget *previewOverlay() const { return m_preview; }

    void handleTap(int index);
    void shuffle();
    void setPreviewVisible(bool visible);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPuzzle();

    SlidingPuzzle m_puzzle;
    QRandomGenerator *m_random;
    PuzzleBoard *m_board;
    KitText *m_moves;
    KitText *m_solved;
    CusButton *m_previewButton;
    CusButton *m_shuffleButton;
    QBoxLayout *m_buttons = nullptr;
    QWidget *m_preview;
    ConfettiBurst *m_confetti;
};

}  // namespace vorna
