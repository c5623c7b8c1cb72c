#pragma once

#include "features/order/api/coverage_model.h"

#include "core/widget/kit/kit_pressable.h"

#include <functional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class KitText;

// The covering dealer's prices on the home: the dealer's logo and name, then the refill,
// half cylinder (when sold), empty cylinder, delivery and discount (when above 0) rows.
// One tap target that opens the dealer.
class PriceDashbordWidget final : public KitPressable
{
    Q_OBJECT

public:
    enum class Row { gas, half, emptyCylinder, delivery, discount };
    struct PriceRow
    {
        Row row;
        qint64 amount = 0;
    };

    // The rows the board shows for offering, in order.
    static std::vector<PriceRow> rowsFor(const DealerOffering &offering);
    // The refill price × the discount percentage ÷ 100, rounded half away from zero.
    static qint64 discountOf(const DealerOffering &offering);

    PriceDashbordWidget(CoverageModel coverage, std::function<void()> onDealer,
                        QWidget *parent = nullptr);

    void setCoverage(CoverageModel coverage);
    // The amounts as shown, in row order ("Rs 1,900", "-Rs 50").
    QStringList amountTexts() const;
    // Null without a dealer name.
    KitText *dealerName() const { return m_dealerName; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void appearanceChanged() override;

private:
    void rebuild();
    QString labelOf(Row row) const;
    QString captionOf(Row row) const;

    CoverageModel m_coverage;
    QVBoxLayout *m_column;
    KitText *m_dealerName = nullptr;
    std::vector<KitText *> m_amounts;
    bool m_stacked = false;
};

}  // namespace vorna
