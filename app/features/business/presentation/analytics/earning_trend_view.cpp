/*
 * Turns a list of amounts into one line scaled to the widget's size. setValues and
 * appearanceChanged request a repaint only on a real change, and paintEvent computes the points
 * afresh from the current size.
 */
#include "earning_trend_view.h"

#include "core/theme/vorna_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vorna {

EarningTrendView::EarningTrendView(QWidget *parent)
    : KitWidget(parent)
{
    setFixedHeight(kHeight);
}

bool EarningTrendView::setValues(std::vector<qint64> values)
{
    if (values == m_values)
        return false;
    m_values = std::move(values);
    update();
    return true;
}

std::vector<QPointF> EarningTrendView::points(const std::vector<qint64> &values, QSizeF box)
{
    std::vector<QPointF> points;
    if (values.empty())
        return points;
    const qint64 max = *std::max_element(values.begin(), values.end());
    const std::size_t n = values.size();
    // For 0, 50, 100 in a box 200 wide and 90 high, x is 0, 100, 200 and y is 84, 45, 6. A single
    // value sits at half the width, which also avoids dividing by n - 1 = 0.
    for (std::size_t i = 0; i < n; ++i) {
        const qreal x = n == 1 ? box.width() / 2 : qreal(i) * box.width() / qreal(n - 1);
        // A largest value of 0 would divide by zero, so the points go on the bottom line, y = 84
        // at height 90.
        const qreal y = max == 0 ? box.height() - 6
                                 : (1 - qreal(values[i]) / qreal(max)) * (box.height() - 12) + 6;
        points.emplace_back(x, y);
    }
    return points;
}

void EarningTrendView::appearanceChanged()
{
    const QColor color = VornaTheme::of(this).primaryOnSurface;
    if (color != m_color) {
        m_color = color;
        update();
    }
}

void EarningTrendView::paintEvent(QPaintEvent *)
{
    ++m_paints;
    const std::vector<QPointF> line = points(m_values, size());
    if (line.empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(VornaTheme::of(this).primaryOnSurface, 2.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath path(line.front());
    for (std::size_t i = 1; i < line.size(); ++i)
        path.lineTo(line[i]);
    painter.drawPath(path);
}

}  // namespace vorna
