/*
 * Covers its area with a translucent veil and centres a card on it that holds a solved, inert
 * PuzzleBoard. Escape, or a left click released outside the card, calls the close callback. The
 * overlay never hides itself, so closing is up to whoever supplied that callback.
 */
#include "puzzle_preview_overlay.h"

#include "puzzle_board.h"

#include "core/frame/vorna_card.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kPuzzlePreviewSide = 172;
constexpr qreal kPuzzleVeilOpacity = 0.6;

}  // namespace

PuzzlePreviewOverlay::PuzzlePreviewOverlay(std::function<void()> onClose, QWidget *parent)
    : KitWidget(parent)
    , m_onClose(std::move(onClose))
    , m_card(new VornaCard(VornaCard::Direction::column, Spacing::s20))
{
    // Key events go to the focused widget, so without a focus policy Escape could not be handled
    // here.
    setFocusPolicy(Qt::StrongFocus);
    auto *cardColumn = static_cast<VornaCard *>(m_card)->boxLayout();
    cardColumn->setSpacing(Spacing::s16);
    cardColumn->addWidget(
        new KitText({.key = &l10n::puzzlePreviewTitle,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary},
                     .alignment = Qt::AlignHCenter}));
    // The empty callback leaves the tiles without tap, drag or focus.
    auto *board = new PuzzleBoard(kPuzzlePreviewSide, {});
    board->show(SlidingPuzzle::kSolved);
    cardColumn->addWidget(board, 0, Qt::AlignHCenter);
    m_card->setMaximumWidth(int(kPuzzlePreviewSide) + 4 * Spacing::s20);
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // The large stretch factor lets the card take nearly all the width up to its maximum; the side
    // stretches share what is left and centre it.
    row->addWidget(m_card, 100);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
}

void PuzzlePreviewOverlay::keyPressEvent(QKeyEvent *event)
{
    // Without a callback Escape is handled like any other key.
    if (event->key() == Qt::Key_Escape && m_onClose)
        return m_onClose();
    KitWidget::keyPressEvent(event);
}

void PuzzlePreviewOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap on the card, or anything on it, does nothing.
    if (m_card->geometry().contains(event->position().toPoint()))
        return;
    if (event->button() == Qt::LeftButton && m_onClose)
        m_onClose();
}

void PuzzlePreviewOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor veil(Qt::black);
    veil.setAlphaF(kPuzzleVeilOpacity);
    painter.fillRect(rect(), veil);
}

}  // namespace vorna
