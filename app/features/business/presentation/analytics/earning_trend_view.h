#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QColor>

#include <vector>

namespace vorna {

// The earning trend: the values as one stroked line across the full width, 90 high, the
// largest 6 below the top and 0 6 above the bottom; no axes, dots or fill. Drawn again only
// when the values or the colour change.
class EarningTrendView final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 90;

    explicit EarningTrendView(QWidget *parent = nullptr);

    // False when nothing changed (no redraw).
    bool setValues(std::vector<qint64> values);
    const std::vector<qint64> &values() const { return m_values; }
    // The line's points in a box of the given size.
    static std::vector<QPointF> points(const std::vector<qint64> &values, QSizeF box);
    int paintCount() const { return m_paints; }

    QSize sizeHint() const override { return {200, kHeight}; }
    QSize minimumSizeHint() const override { return {40, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void appearanceChanged() override;

private:
    std::vector<qint64> m_values;
    QColor m_color;
    int m_paints = 0;
};

}  // namespace vorna
