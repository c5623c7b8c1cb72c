#pragma once

#include <QWidget>

#include <functional>

namespace vorna {

class CounterTotalRow;
class CusButton;
struct CounterSaleLoaded;

// The narrow till's bottom bar: the total row over the 140 px Checkout button, disabled
// while the cart is empty.
class CounterChargeBar final : public QWidget
{
    Q_OBJECT

public:
    explicit CounterChargeBar(std::function<void()> onCheckout, QWidget *parent = nullptr);

    void setState(const CounterSaleLoaded &state);
    CusButton *checkoutButton() const { return m_checkout; }
    CounterTotalRow *totalRow() const { return m_total; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CounterTotalRow *m_total;
    CusButton *m_checkout;
};

}  // namespace vorna
