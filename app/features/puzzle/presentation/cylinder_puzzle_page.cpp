/*
 * Shows one SlidingPuzzle and keeps the widgets in step with it. A tap goes from the board to
 * handleTap(), which asks the puzzle to move, and showPuzzle() then copies the tiles, the count
 * and the solved state into the widgets; a shuffle ends the same way. The preview and the confetti
 * are children of the page outside its layout, so their stacking, and the preview's size, are
 * handled by hand.
 */
#include "cylinder_puzzle_page.h"

#include "widgets/puzzle_board.h"
#include "widgets/puzzle_preview_overlay.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/confetti_burst.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kPuzzleBoardSide = 258;
constexpr int kPuzzleHintWidth = 230;
constexpr int kPuzzleGap = 20;

ConfettiSettings puzzleConfetti(const QWidget *context)
{
    const VornaTheme &colors = VornaTheme::of(context);
    return {.colors = {colors.primary, colors.accent, QColor(0xFF, 0xA5, 0x00), Qt::white},
            .durationMs = 2000};
}

}  // namespace

// A given random source is used again at each shuffle and is not owned here, so it has to outlive
// the page. With null, each shuffle seeds its own.
CylinderPuzzlePage::CylinderPuzzlePage(QWidget *parent, QRandomGenerator *random)
    : QWidget(parent)
    , m_random(random)
    , m_board(new PuzzleBoard(kPuzzleBoardSide, [this](int index) { handleTap(index); }))
    , m_moves(new KitText({.style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary},
                           .alignment = Qt::AlignHCenter}))
    , m_solved(new KitText({.key = &l10n::puzzleSolved, .alignment = Qt::AlignHCenter}))
    , m_previewButton(new CusButton({.labelKey = &l10n::previewPuzzle,
                                     .glyph = {.name = QStringLiteral("visibility")},
                                     .variant = CusButtonVariant::secondary,
                                     .outlined = true,
                                     .onPressed = [this] { setPreviewVisible(true); }}))
    , m_shuffleButton(
          new CusButton({.labelKey = &l10n::shufflePuzzle, .onPressed = [this] { shuffle(); }}))
    , m_preview(nullptr)
    , m_confetti(nullptr)
{
    // The style is set here as a function because it starts from the look of the move count and
    // then replaces the colour with one that is looked up through the page.
    m_solved->setArgs(
        {.key = &l10n::puzzleSolved,
         .style =
             [this](const VornaTheme &t) {
                 TextStyle style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}(t);
                 style.color = successColor(this);
                 return style;
             },
         .alignment = Qt::AlignHCenter});
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s24, Spacing::s16, Spacing::s24);
    column->setSpacing(kPuzzleGap);
    column->addWidget(m_board, 0, Qt::AlignHCenter);
    column->addWidget(m_moves);
    column->addWidget(m_solved);
    auto *hint = new KitText({.key = &l10n::puzzleHint,
                              .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                              .alignment = Qt::AlignHCenter});
    hint->setMaximumWidth(kPuzzleHintWidth);
    // Centred between stretches, so that the wrapped hint gets the height it needs.
    auto *hintRow = new QHBoxLayout;
    hintRow->addStretch(1);
    // With 100 against 1 on each side, the hint takes nearly the whole width until it reaches its
    // maximum of 230; what remains is shared equally by the sides.
    hintRow->addWidget(hint, 100);
    hintRow->addStretch(1);
    column->addLayout(hintRow);
    // A plain QBoxLayout, since resizeEvent() turns its direction.
    m_buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    m_buttons->setSpacing(Spacing::s12);
    m_buttons->addStretch(1);
    m_buttons->addWidget(m_previewButton, 0, Qt::AlignHCenter);
    m_buttons->addWidget(m_shuffleButton, 0, Qt::AlignHCenter);
    m_buttons->addStretch(1);
    column->addLayout(m_buttons);
    column->addStretch(1);

    auto *frame = new VornaScaffold({.appBar = new VornaAppBar(TextKey(&l10n::cylinderPuzzle)),
                                     .body = VornaScaffold::scrollingBody(content),
                                     .pattern = true},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Created after the frame, so it is stacked above it; the confetti comes later still and lies
    // on top of both.
    m_preview = new PuzzlePreviewOverlay([this] { setPreviewVisible(false); }, this);
    m_preview->hide();
    m_confetti = new ConfettiBurst(puzzleConfetti(this), this);
    // The puzzle starts solved and handleTap() ignores a solved board, so the page needs this
    // first deal to be playable. It comes last because showPuzzle() writes to the widgets made
    // above.
    shuffle();
}

void CylinderPuzzlePage::shuffle()
{
    m_puzzle.shuffle(SlidingPuzzle::kDefaultSteps, m_random);
    showPuzzle();
}

void CylinderPuzzlePage::handleTap(int index)
{
    // After the last move the board stays as it is until the next shuffle, which also keeps the
    // confetti from playing twice for one deal.
    if (m_puzzle.isSolved() || m_preview->isVisible())
        return;
    // A tap on the gap or on a tile away from it changes nothing, so the count and the display
    // stay as they are.
    if (!m_puzzle.tryMove(index))
        return;
    // The selection click of a phone has no actuator to play on the desktop.
    showPuzzle();
    if (m_puzzle.isSolved())
        m_confetti->play();
}

void CylinderPuzzlePage::setPreviewVisible(bool visible)
{
    m_preview->setGeometry(rect());
    m_preview->setVisible(visible);
    if (visible) {
        m_preview->raise();
        // Takes the keyboard focus from the button that opened it, so that keys go to the preview.
        m_preview->setFocus();
    }
    // Raising the preview put it above the confetti; this restores the order.
    m_confetti->raise();
}

// The widgets do not watch the puzzle, so this has to follow every change to it.
void CylinderPuzzlePage::showPuzzle()
{
    m_board->show(m_puzzle.tileOrder());
    const int moves = m_puzzle.moveCount();
    // The count is captured by value, so this text keeps its number until the next call sets a new
    // one.
    m_moves->setArgs({.key = [moves](const QWidget *context) -> QString {
                          return l10n::movesCount(context, moves);
                      },
                      .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary},
                      .alignment = Qt::AlignHCenter});
    m_solved->setVisible(m_puzzle.isSolved());
}

void CylinderPuzzlePage::resizeEvent(QResizeEvent *event)
{
    // No layout resizes the preview, so it is fitted here even while hidden. Qt holds the resize
    // event back until the page is shown, by which time the constructor has set the pointer.
    m_preview->setGeometry(rect());
    // The two buttons stand one above the other when they do not fit side by side.
    const int wanted = m_previewButton->sizeHint().width() + m_shuffleButton->sizeHint().width() +
                       Spacing::s12 + 2 * Spacing::s16;
    // The sum holds both buttons, the gap between them and the page's side margins. A width
    // exactly equal to it still keeps them side by side.
    m_buttons->setDirection(wanted > width() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    QWidget::resizeEvent(event);
}

}  // namespace vorna
