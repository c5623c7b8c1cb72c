#pragma once

#include "features/noc_price/api/noc_price_model.h"

#include "core/widget/kit/kit_widget.h"

#include <QColor>

#include <vector>

class QPainter;

namespace vorna {

// The line of a fuel's price history: the entry received last at the left. Margins of 4.5,
// the area under the line at 12 % of the line colour, dots only where neighbours stand at
// least 10.5 apart, a flat line across the middle when every price is equal.
class NocTrendPainter final
{
public:
    NocTrendPainter(std::vector<double> values, QColor line, QColor dotFill);

    void paint(QPainter &painter, const QSizeF &size) const;
    // Where point i lies in a drawing of size.
    QPointF point(std::size_t i, const QSizeF &size) const;
    bool drawsDots(const QSizeF &size) const;
    bool operator==(const NocTrendPainter &) const = default;

private:
    std::vector<double> m_values;
    double m_min = 0;
    double m_max = 0;
    QColor m_line;
    QColor m_dotFill;
};

// The values a history is drawn from, in drawing order (the history reversed).
std::vector<double> nocTrendValues(const std::vector<NocPriceHistoryEntry> &history);

// The trend card: nothing for fewer than two entries; else the title, a 96 pixel drawing
// hidden from screen readers and, when the first and last drawn entries have dates, the
// summary of the span with its lowest and highest price.
class NocPriceTrendChart final : public KitWidget
{
    Q_OBJECT

public:
    explicit NocPriceTrendChart(std::vector<NocPriceHistoryEntry> history,
                                QWidget *parent = nullptr);

    // Empty without a summary.
    QString summary() const;
    QWidget *drawing() const { return m_drawing; }

private:
    std::vector<NocPriceHistoryEntry> m_history;
    QWidget *m_drawing = nullptr;
};

}  // namespace vorna
