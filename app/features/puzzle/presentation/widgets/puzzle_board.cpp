/*
 * Draws the 3x3 board and turns taps and drags on its tiles into move requests. A tile reports its
 * own value; the board looks up the cell holding that value and passes the index to its callback,
 * without changing any state itself. The layout changes when show() is called, which also tells
 * each tile which way the gap lies. A tile's position is the sum of a base, driven by the board's
 * slide animation, and a drag offset, driven by the pointer and the settle animation, so both can
 * run at once.
 */
#include "puzzle_board.h"

#include "core/illustration/vorna_mark.h"
#include "core/theme/vorna_colors.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

// Shared by the slide and the settle, with the same easing, so that their sum moves evenly when a
// released tile also changes cell.
constexpr int kPuzzleSlideMs = 220;
// Applied on every side of a tile, so neighbours are 3 pixels apart.
constexpr qreal kPuzzleInset = 1.5;
constexpr qreal kPuzzleFrameBorder = 10;
constexpr qreal kPuzzleTileRadius = 8;
// With a cell of 86 a release counts as a move beyond 34.4 pixels.
constexpr qreal kPuzzleMoveFraction = 0.4;
constexpr qreal kPuzzleFlickSpeed = 300;

// With a unit vector as b, this is the length of a along that direction, negative when it points
// away.
qreal dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

}  // namespace

PuzzleTile::PuzzleTile(int value, std::function<void(int value)> onMove, QWidget *parent)
    : KitPressable({}, parent)
    , m_value(value)
    , m_onMove(std::move(onMove))
{
    // Without a callback the tile is a picture: no tap handler and no keyboard focus.
    if (m_onMove)
        setOnTap([this] { m_onMove(m_value); });
    else
        setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString::number(value));
    m_settle.setDuration(kPuzzleSlideMs);
    m_settle.setEasingCurve(QEasingCurve::InOutCubic);
    m_settle.setStartValue(0.0);
    m_settle.setEndValue(1.0);
    // Fades the offset held at release to zero; m_settleFrom has to be set before the animation
    // starts.
    connect(&m_settle, &QVariantAnimation::valueChanged, this, [this](const QVariant &t) {
        m_drag = m_settleFrom * (1 - t.toReal());
        place();
    });
}

void PuzzleTile::setBase(QPointF base)
{
    m_base = base;
    place();
}

// Rounds only the sum to whole pixels; base and offset keep their fractions.
void PuzzleTile::place()
{
    move((m_base + m_drag).toPoint());
}

void PuzzleTile::startDrag()
{
    // m_drag keeps its value, so a tile caught while settling continues from where it is.
    m_settle.stop();
}

void PuzzleTile::dragBy(QPointF delta)
{
    if (!m_direction)
        return;
    // Only movement along the direction counts. With a cell of 86, an offset of 50 and a delta of
    // (40, 5) to the right, 50 + 40 = 90 is cut to 86 and the 5 is dropped.
    const qreal along =
        qBound<qreal>(0, dot(m_drag, *m_direction) + dot(delta, *m_direction), m_cell);
    m_drag = *m_direction * along;
    place();
}

void PuzzleTile::endDrag(QPointF velocity)
{
    if (!m_direction)
        return;
    const qreal fraction = dot(m_drag, *m_direction) / m_cell;
    const qreal speed = dot(velocity, *m_direction);
    // Distance or speed is enough. The callback runs before the settle starts: if it leads to
    // show(), the base slides one cell on while the offset shrinks. From 50 of 86 pixels the tile
    // passes 43 + 25 = 68 halfway and ends at 86. The callback may also change m_direction, so
    // nothing below reads it.
    if ((fraction > kPuzzleMoveFraction || speed > kPuzzleFlickSpeed) && m_onMove)
        m_onMove(m_value);
    m_settleFrom = m_drag;
    if (reducedMotion()) {
        m_drag = {};
        place();
        return;
    }
    m_settle.start();
}

void PuzzleTile::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_onMove) {
        // Global coordinates, because the tile moves under the pointer and local ones would shift
        // with it.
        m_pressAt = event->globalPosition();
        m_lastAt = *m_pressAt;
        m_lastTime = event->timestamp();
        m_velocity = {};
        m_dragging = false;
    }
    KitPressable::mousePressEvent(event);
}

void PuzzleTile::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressAt || !m_direction)
        return KitPressable::mouseMoveEvent(event);
    const QPointF at = event->globalPosition();
    // Movement below the platform's drag distance still counts as a tap. It is not added later,
    // since m_lastAt follows every move, so the tile does not jump when the drag begins.
    if (!m_dragging && (at - *m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        startDrag();
    }
    const qint64 elapsed = qint64(event->timestamp()) - m_lastTime;
    // Timestamps are in milliseconds: 6 pixels in 16 ms give 375 per second. Two events with the
    // same timestamp keep the earlier speed and avoid a division by zero.
    if (elapsed > 0)
        m_velocity = (at - m_lastAt) * (1000.0 / double(elapsed));
    if (m_dragging)
        dragBy(at - m_lastAt);
    m_lastAt = at;
    m_lastTime = event->timestamp();
}

void PuzzleTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before the reset. A release that ends a drag goes to endDrag() and is not passed to
    // KitPressable.
    const bool dragged = m_dragging;
    m_pressAt.reset();
    m_dragging = false;
    if (!dragged)
        return KitPressable::mouseReleaseEvent(event);
    endDrag(m_velocity);
}

void PuzzleTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QRectF box =
        QRectF(rect()).adjusted(kPuzzleInset, kPuzzleInset, -kPuzzleInset, -kPuzzleInset);
    QPainterPath shape;
    shape.addRoundedRect(box, kPuzzleTileRadius, kPuzzleTileRadius);
    painter.fillPath(shape, colors.primary);
    painter.save();
    painter.setClipPath(shape);
    // The tile's share of one mark drawn over three cells: the cell it belongs to.
    const int home = m_value - 1;
    const qreal cell = width();
    // The whole mark is shifted so that this tile's share falls inside the clip: value 6 has home
    // 5, column 2 and row 1, so the mark starts two cells to the left and one cell up.
    const QRectF mark(-(home % 3) * cell, -(home / 3) * cell, 3 * cell, 3 * cell);
    VornaMark::paint(painter, mark.adjusted(cell * 0.15, cell * 0.15, -cell * 0.15, -cell * 0.15),
                     colors.accent);
    // Drops the clip, which would otherwise cut off the outer half of the border line.
    painter.restore();
    painter.setPen(QPen(VornaColors::brandGold, 1));
    painter.drawPath(shape);
    paintFocusRing(painter, rect(), kPuzzleTileRadius);
}

PuzzleBoard::PuzzleBoard(qreal side, std::function<void(int index)> onMove, QWidget *parent)
    : KitWidget(parent)
    , m_side(side)
    , m_onMove(std::move(onMove))
{
    setFixedSize(sizeHint());
    for (int value = 1; value <= 8; ++value) {
        std::function<void(int)> onTile;
        if (m_onMove) {
            onTile = [this](int tileValue) {
                // The tile knows only its value; its cell changes with each move, so it is looked
                // up at the time of the call. This needs a board set by show().
                const auto at = std::find(m_board.begin(), m_board.end(), tileValue);
                m_onMove(int(at - m_board.begin()));
            };
        }
        auto *tile = new PuzzleTile(value, onTile, this);
        const qreal cell = cellSize();
        tile->setCell(cell);
        // Whole pixels, while the steps between cells keep the fraction: a side of 172 gives cells
        // of 50.67 and tiles of 50.
        tile->resize(int(cell), int(cell));
        m_tiles[value - 1] = tile;
        auto *slide = new QVariantAnimation(this);
        slide->setDuration(kPuzzleSlideMs);
        slide->setEasingCurve(QEasingCurve::InOutCubic);
        connect(slide, &QVariantAnimation::valueChanged, tile,
                [tile](const QVariant &at) { tile->setBase(at.toPointF()); });
        m_slides[value - 1] = slide;
    }
}

QRectF PuzzleBoard::well() const
{
    return QRectF(rect()).adjusted(kPuzzleFrameBorder, kPuzzleFrameBorder, -kPuzzleFrameBorder,
                                   -kPuzzleFrameBorder);
}

qreal PuzzleBoard::cellSize() const
{
    return (m_side - 2 * kPuzzleFrameBorder) / 3;
}

QPointF PuzzleBoard::cellOrigin(int index) const
{
    const QRectF inside = well();
    // With a side of 278 and cells of 86, index 5 lies at (10 + 2 * 86, 10 + 86) = (182, 96).
    return inside.topLeft() + QPointF((index % 3) * cellSize(), (index / 3) * cellSize());
}

// Hides QWidget::show() for calls made through a PuzzleBoard.
void PuzzleBoard::show(const SlidingPuzzle::Board &board)
{
    const int gap = int(std::find(board.begin(), board.end(), 0) - board.begin());
    for (int index = 0; index < 9; ++index) {
        const int value = board[index];
        if (value == 0)
            continue;
        PuzzleTile *tile = m_tiles[value - 1];
        const int row = index / 3;
        const int column = index % 3;
        std::optional<QPointF> direction;
        // Rows and columns are compared separately so that index 2 and index 3, at opposite edges,
        // are not neighbours. With the gap at 4, the tile at 3 gets (1, 0) and the tile at 7 gets
        // (0, -1).
        if (row == gap / 3 && qAbs(column - gap % 3) == 1)
            direction = QPointF(gap % 3 - column, 0);
        else if (column == gap % 3 && qAbs(row - gap / 3) == 1)
            direction = QPointF(0, gap / 3 - row);
        tile->setDirectionToGap(direction);
        QVariantAnimation *slide = m_slides[value - 1];
        const QPointF target = cellOrigin(index);
        // The first board is placed without sliding, as there is no earlier position to come from.
        const bool moved = m_placed && m_board[index] != value;
        if (moved && !reducedMotion()) {
            // start() does nothing on a running animation, so an unfinished slide is stopped
            // first.
            slide->stop();
            // Taking the drag offset out leaves the base, even in mid-slide; otherwise the offset
            // would be counted twice.
            const QPointF from = tile->pos() - tile->dragOffset();
            slide->setStartValue(from);
            slide->setEndValue(target);
            slide->start();
        } else if (!moved || reducedMotion()) {
            slide->stop();
            tile->setBase(target);
        }
    }
    // Stored after the loop, which compares against the previous board.
    m_board = board;
    m_placed = true;
}

void PuzzleBoard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(outer.topLeft(), outer.bottomRight());
    gradient.setColorAt(0, colors.primary);
    gradient.setColorAt(1, colors.accent);
    QPainterPath frame;
    frame.addRoundedRect(outer, 18, 18);
    painter.fillPath(frame, gradient);
    QPainterPath inside;
    // Reaches 2 pixels into the 10 pixel frame, leaving 8 of the gradient visible and a small
    // margin around the outer tiles.
    inside.addRoundedRect(well().adjusted(-2, -2, 2, 2), 12, 12);
    painter.fillPath(inside, colors.surfaceMuted);
}

}  // namespace vorna
