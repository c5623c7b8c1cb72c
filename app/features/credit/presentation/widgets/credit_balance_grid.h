#pragma once

#include "features/credit/api/credit_brand_position_model.h"

#include <QWidget>

#include <vector>

class QScrollArea;

namespace vorna {

class KitText;

// The card "Balance by brand": a column per brand and a total, rows of full, half and empty
// cylinders; above 0 in the success colour, below 0 in the danger colour, 0 muted. Without
// positions, a line that says there were no exchanges yet.
class CreditBalanceGrid final : public QWidget
{
    Q_OBJECT

public:
    explicit CreditBalanceGrid(std::vector<CreditBrandPositionModel> positions,
                               QWidget *parent = nullptr);

    // The figure of a row (0 full, 1 half, 2 empty, 3 the total) in a column (the brands, then
    // the total); null outside the table.
    KitText *cell(int row, int column) const;
    // The table's sideways scroll; null without positions.
    QScrollArea *scroller() const { return m_scroller; }

private:
    KitText *figure(qint64 value);

    std::vector<std::vector<KitText *>> m_cells;
    QScrollArea *m_scroller = nullptr;
};

}  // namespace vorna
