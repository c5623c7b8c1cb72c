/*
 * Draws the two kinds of board cell, one with painted symbols and one with letters. Both hand
 * their index to the tap callback and hold no rules: the page decides on the move and sends the
 * outcome back through setMark, which renames the cell for accessibility and schedules a repaint.
 */
#include "tic_cell.h"

#include "tic_flame_painter.h"

#include "core/illustration/vorna_mark.h"
#include "core/theme/vorna_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

constexpr qreal kTicCellRadius = 10;
const QSizeF kTicFlameSize(34, 42);
constexpr qreal kTicMarkSize = 30;
// An upper limit; smaller cells get a smaller letter.
constexpr qreal kGameLetterSize = 40;

}  // namespace

TicCell::TicCell(int index, std::function<void(int index)> onTap, QWidget *parent)
    : KitPressable([onTap, index] { onTap(index); }, parent)
    , m_index(index)
{
    // Positions are announced from 1 to 9, while the callback keeps the index from 0 to 8.
    setAccessibleName(QString::number(index + 1));
}

void TicCell::setMark(const QString &mark)
{
    // The page sends all nine marks on each refresh, so this return spares the unchanged cells a
    // repaint.
    if (m_mark == mark)
        return;
    m_mark = mark;
    setAccessibleName(QString::number(m_index + 1) +
                      (mark.isEmpty() ? QString() : QStringLiteral(" ") + mark));
    update();
}

void TicCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath tile;
    tile.addRoundedRect(box, kTicCellRadius, kTicCellRadius);
    painter.fillPath(tile, colors.surface);
    painter.setPen(QPen(colors.border, 1));
    painter.drawPath(tile);
    if (m_mark == QLatin1String("X")) {
        // Centres the flame: in a cell of 78 × 78 the centre is 39, so the 34 × 42 box starts at
        // 22 across and 18 down.
        const QRectF flame(box.center() -
                               QPointF(kTicFlameSize.width(), kTicFlameSize.height()) / 2,
                           kTicFlameSize);
        TicFlamePainter({colors.primary, VornaColors::amberDeep, colors.accent})
            .paint(painter, flame);
    } else if (m_mark == QLatin1String("O")) {
        VornaMark::paint(painter,
                         QRectF(box.center() - QPointF(kTicMarkSize, kTicMarkSize) / 2,
                                QSizeF(kTicMarkSize, kTicMarkSize)),
                         colors.accent);
    }
    // Painted last so that the tile and the mark do not cover the ring.
    paintFocusRing(painter, rect(), kTicCellRadius);
}

GameCell::GameCell(int index, std::function<void(int index)> onTap, QWidget *parent)
    : KitPressable([onTap, index] { onTap(index); }, parent)
    , m_index(index)
{
    // Together with heightForWidth returning the width, this lets the cell grow with its column
    // and ask for a square.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumSize(48, 48);
    setAccessibleName(QString::number(index + 1));
}

void GameCell::setMark(const QString &mark)
{
    if (m_mark == mark)
        return;
    m_mark = mark;
    setAccessibleName(QString::number(m_index + 1) +
                      (mark.isEmpty() ? QString() : QStringLiteral(" ") + mark));
    update();
}

void GameCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath tile;
    tile.addRoundedRect(box, kTicCellRadius, kTicCellRadius);
    // These colours serve an empty cell; the branches below replace both for "X" and "O".
    QColor fill = colors.surface;
    QColor letter = colors.textPrimary;
    if (m_mark == QLatin1String("X")) {
        fill = QColor(0xDB, 0xEA, 0xFE);
        letter = QColor(0x1D, 0x4E, 0xD8);
    } else if (m_mark == QLatin1String("O")) {
        fill = QColor(0xFE, 0xE2, 0xE2);
        letter = QColor(0xB9, 0x1C, 0x1C);
    }
    painter.fillPath(tile, fill);
    painter.setPen(QPen(colors.border, 1));
    painter.drawPath(tile);
    if (!m_mark.isEmpty()) {
        QFont font = painter.font();
        // The letter takes 0.6 of the box height up to 40 pixels. A cell 48 high has a box of 47,
        // and 28.2 is cut to 28; from a box height of about 67 the limit applies.
        font.setPixelSize(int(qMin(kGameLetterSize, box.height() * 0.6)));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(letter);
        painter.drawText(box, Qt::AlignCenter, m_mark);
    }
    paintFocusRing(painter, rect(), kTicCellRadius);
}

}  // namespace vorna
