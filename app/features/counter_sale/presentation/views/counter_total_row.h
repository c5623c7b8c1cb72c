#pragma once

#include <QWidget>

namespace vorna {

class IgnitingFlame;
class KitText;
struct CounterSaleLoaded;

// "Total · n items" with the quote's grand total (the flame while quoting, "—" without a
// quote), then the exchange charge when there is one and the quote's error.
class CounterTotalRow final : public QWidget
{
    Q_OBJECT

public:
    explicit CounterTotalRow(QWidget *parent = nullptr);

    void setState(const CounterSaleLoaded &state);
    QString totalText() const;
    QString errorText() const;

private:
    KitText *m_label;
    KitText *m_total;
    IgnitingFlame *m_flame;
    KitText *m_exchange;
    KitText *m_error;
};

}  // namespace vorna
