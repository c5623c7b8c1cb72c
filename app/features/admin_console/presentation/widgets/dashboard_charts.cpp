/*
 * Two small charts are painted from numbers handed over at construction. Each paint passes the
 * stored values and the current widget size to a static geometry function, then draws the
 * rectangles or points it returns. No geometry is cached, so a resize needs no step of its own,
 * and the geometry can be computed without a widget.
 */
#include "dashboard_charts.h"

#include "core/theme/vorna_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vorna {

DashboardBars::DashboardBars(std::vector<double> values, QWidget *parent)
    : QWidget(parent)
    , m_values(std::move(values))
{
    // Painting leaves gaps between the bars, so Qt must keep filling the background beneath them.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

std::vector<QRectF> DashboardBars::barRects(const std::vector<double> &values, QSizeF size)
{
    std::vector<QRectF> rects;
    if (values.empty())
        return rects;
    // The floor of 1 avoids dividing by zero for a list of zeros. Values 2, 5 and 10 in a height
    // of 100 give 20, 50 and 100.
    const double scale = std::max(1.0, *std::max_element(values.begin(), values.end()));
    const double slot = size.width() / double(values.size());
    // Seven values across 140 px give slots of 20 and bars of 14, leaving 3 px on either side.
    const double bar = std::clamp(0.7 * slot, 1.5, 18.0);
    rects.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        const double s = v / scale * size.height();
        const double height = std::max(s, v > 0 ? 2.0 : 0.0);
        rects.emplace_back(double(i) * slot + (slot - bar) / 2, size.height() - s, bar, height);
    }
    return rects;
}

void DashboardBars::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn first, so that the bars cover the guide.
    painter.fillRect(QRectF(0, height() / 2.0, width(), 1), theme.divider);
    painter.setPen(Qt::NoPen);
    const std::vector<QRectF> rects = barRects(m_values, size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        painter.setBrush(i + 1 == rects.size() ? theme.accent : theme.primary);
        painter.drawRoundedRect(rects[i], 2, 2);
    }
}

DashboardSparkline::DashboardSparkline(std::vector<double> values, QWidget *parent)
    : QWidget(parent)
    , m_values(std::move(values))
{}

std::vector<QPointF> DashboardSparkline::points(const std::vector<double> &values, QSizeF size)
{
    std::vector<QPointF> line;
    // A single value would make the divisor values.size() - 1 zero below.
    if (values.size() < 2)
        return line;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    // Equal values would give a span of zero; with 1 instead, the line runs flat, 2 px above the
    // bottom.
    const double span = *hi - *lo == 0 ? 1 : *hi - *lo;
    line.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Values 1, 3 and 2 in a box of 100 by 24 give (0, 22), (50, 2) and (100, 12): y grows
        // downwards, so the largest value has the smallest y.
        line.emplace_back(double(i) * size.width() / double(values.size() - 1),
                          size.height() - (values[i] - *lo) / span * (size.height() - 4) - 2);
    }
    return line;
}

void DashboardSparkline::paintEvent(QPaintEvent *)
{
    const std::vector<QPointF> line = points(m_values, size());
    if (line.empty())
        return;
    QPainterPath path(line.front());
    for (std::size_t i = 1; i < line.size(); ++i)
        path.lineTo(line[i]);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(VornaTheme::of(this).primary, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

}  // namespace vorna
