#pragma once

#include <QWidget>

#include <vector>

namespace vorna {

// The dashboard's bars: one per value, scaled to the largest (at least 1), the last in the
// accent colour, a guide across the middle; a positive value gets at least 2 px.
class DashboardBars final : public QWidget
{
    Q_OBJECT

public:
    explicit DashboardBars(std::vector<double> values, QWidget *parent = nullptr);

    const std::vector<double> &values() const { return m_values; }
    // The bars' rectangles in a box of size, in order.
    static std::vector<QRectF> barRects(const std::vector<double> &values, QSizeF size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<double> m_values;
};

// A line through the values, 2 px from the top and the bottom of its box; nothing for fewer
// than two values.
class DashboardSparkline final : public QWidget
{
    Q_OBJECT

public:
    explicit DashboardSparkline(std::vector<double> values, QWidget *parent = nullptr);

    // The line's points in a box of size.
    static std::vector<QPointF> points(const std::vector<double> &values, QSizeF size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<double> m_values;
};

}  // namespace vorna
