#pragma once

#include "features/puzzle/logic/sliding_puzzle.h"

#include "core/widget/kit/kit_pressable.h"

#include <QVariantAnimation>

#include <array>
#include <functional>
#include <optional>

namespace vorna {

// One tile: its share of the brand mark, the cell it belongs to; it follows a drag towards
// the gap by at most one cell and settles back in 220 ms.
class PuzzleTile final : public KitPressable
{
    Q_OBJECT

public:
    PuzzleTile(int value, std::function<void(int value)> onMove, QWidget *parent = nullptr);

    int value() const { return m_value; }
    // The unit vector towards the gap, or none when the tile does not touch it.
    void setDirectionToGap(std::optional<QPointF> direction) { m_direction = direction; }
    const std::optional<QPointF> &directionToGap() const { return m_direction; }
    void setCell(qreal cell) { m_cell = cell; }
    // Where the cell's slide has the tile now; the drag adds to it.
    void setBase(QPointF base);
    QPointF dragOffset() const { return m_drag; }

    // The drag rules, with positions in the board's logical pixels and the release speed in
    // logical pixels per second.
    void startDrag();
    void dragBy(QPointF delta);
    void endDrag(QPointF velocity);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    int m_value;
    std::function<void(int value)> m_onMove;
    std::optional<QPointF> m_direction;
    qreal m_cell = 86;
    QPointF m_base;
    QPointF m_drag;
    QPointF m_settleFrom;
    QVariantAnimation m_settle;
    std::optional<QPointF> m_pressAt;
    QPointF m_lastAt;
    qint64 m_lastTime = 0;
    QPointF m_velocity;
    bool m_dragging = false;
};

// The framed board: a square with a diagonal gradient border around a rounded well that
// holds the nine cells. Tiles slide to their new cell in 220 ms. A board built without a
// move callback only shows the tiles (the preview of the solved picture).
class PuzzleBoard final : public KitWidget
{
    Q_OBJECT

public:
    PuzzleBoard(qreal side, std::function<void(int index)> onMove, QWidget *parent = nullptr);

    void show(const SlidingPuzzle::Board &board);
    // The tile of value 1 to 8.
    PuzzleTile *tile(int value) const { return m_tiles[value - 1]; }
    qreal cellSize() const;
    QSize sizeHint() const override { return {int(m_side), int(m_side)}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF well() const;
    QPointF cellOrigin(int index) const;

    qreal m_side;
    std::function<void(int index)> m_onMove;
    std::array<PuzzleTile *, 8> m_tiles{};
    std::array<QVariantAnimation *, 8> m_slides{};
    SlidingPuzzle::Board m_board{};
    bool m_placed = false;
};

}  // namespace vorna
