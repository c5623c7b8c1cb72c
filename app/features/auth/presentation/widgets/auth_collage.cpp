/*
 * Paints four pictures as a two-by-two grid under a gradient running to the right or to the
 * bottom. The pictures are loaded once, in the constructor, while the theme and the cell sizes are
 * read again at each paint. setContentEdge just stores the edge and asks for a repaint.
 */
#include "auth_collage.h"

#include "core/illustration/asset_bundle.h"
#include "core/illustration/vorna_mark.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"

#include <QLinearGradient>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kCollageGap = 3;
constexpr qreal kCollageOpacity = 0.5;

}  // namespace

AuthCollage::AuthCollage(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QString());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int index = 0; index < 4; ++index)
        m_pictures[index] =
            QImage(AssetBundle::path(QStringLiteral("asset/img/auth_%1.jpg").arg(index + 1)));
}

void AuthCollage::setContentEdge(Qt::Edge edge)
{
    m_edge = edge;
    update();
}

void AuthCollage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = VornaTheme::of(this);
    painter.fillRect(rect(), theme.primaryDeep);
    // The gap is taken off before halving: a width of 203 gives two cells of 100, the second
    // starting at 103.
    const qreal cellWidth = (width() - kCollageGap) / 2.0;
    const qreal cellHeight = (height() - kCollageGap) / 2.0;
    for (int index = 0; index < 4; ++index) {
        const QRectF cell((index % 2) * (cellWidth + kCollageGap),
                          (index / 2) * (cellHeight + kCollageGap), cellWidth, cellHeight);
        painter.save();
        // The scaled picture can be larger than its cell, so the clip keeps it off its neighbours;
        // restore drops clip and opacity again before the gradient is painted.
        painter.setClipRect(cell);
        painter.setOpacity(kCollageOpacity);
        const QImage &picture = m_pictures[index];
        if (!picture.isNull()) {
            // The picture covers the cell and keeps its proportions: 400 by 200 in a cell of 100
            // by 100 becomes 200 by 100, and centring cuts 50 off each side.
            const QSizeF scaled =
                QSizeF(picture.size()).scaled(cell.size(), Qt::KeepAspectRatioByExpanding);
            const QRectF target(cell.center() - QPointF(scaled.width(), scaled.height()) / 2,
                                scaled);
            painter.drawImage(target, picture);
        } else {
            // Cells 0 and 3 take one tint, 1 and 2 the other, so that equal tints meet only
            // diagonally.
            painter.fillRect(cell, index % 3 == 0 ? theme.primary : theme.primaryStrong);
            const qreal mark = qMin(cell.width(), cell.height()) * 0.5;
            VornaMark::paint(painter,
                             QRectF(cell.center() - QPointF(mark, mark) / 2, QSizeF(mark, mark)),
                             theme.accent);
        }
        painter.restore();
    }
    const QPointF from = m_edge == Qt::RightEdge ? rect().topLeft() : rect().topLeft();
    const QPointF to = m_edge == Qt::RightEdge ? rect().topRight() : rect().bottomLeft();
    QLinearGradient shade(from, to);
    shade.setColorAt(0, Qt::transparent);
    shade.setColorAt(1, withOpacity(theme.surfaceMuted, 0.95));
    painter.fillRect(rect(), shade);
}

}  // namespace vorna
