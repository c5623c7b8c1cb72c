#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QString>

class QBoxLayout;
class QLineEdit;

namespace vorna {

class CusButton;
class NocCalcField;
class NocStepButton;

// Quantity into money and, for petrol and diesel, money into quantity, at the fuel's price
// or a rate the user types. The fields start from the price; the page makes a new
// calculator when the fuel, the location or the price changes.
class NocPriceCalculator final : public KitWidget
{
    Q_OBJECT

public:
    NocPriceCalculator(QString fuel, double price, QWidget *parent = nullptr);

    QLineEdit *rateField() const;
    QLineEdit *quantityField() const;
    QLineEdit *totalField() const;
    NocStepButton *minusButton() const { return m_minus; }
    NocStepButton *plusButton() const { return m_plus; }
    // Shown only while the rate differs from the price.
    QWidget *useCurrentRateButton() const;
    // Quantity above total instead of beside it.
    bool stacked() const;

    // x with two decimals, ".00" dropped: 12, 12.50, 5.83.
    static QString decimal(double x);

protected:
    void appearanceChanged() override;
    void showEvent(QShowEvent *event) override;
    // A press beside the fields takes the focus from them.
    void mousePressEvent(QMouseEvent *event) override;

private:
    double read(const QLineEdit *field) const;
    void totalFromQuantity();
    void quantityFromTotal();
    void step(int delta);
    void useCurrentRate();
    void syncRateButton();
    void placeFields();

    QString m_fuel;
    double m_price;
    bool m_byCylinder;
    NocCalcField *m_rate;
    NocCalcField *m_quantity;
    NocCalcField *m_total;
    NocStepButton *m_minus;
    NocStepButton *m_plus;
    QWidget *m_useCurrentRate;
    QBoxLayout *m_pair;
};

}  // namespace vorna
