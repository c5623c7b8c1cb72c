#pragma once

#include "features/noc_list/api/counter_regular.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace vorna {

class CusButton;
class FlowRow;
class KitText;

// "Regulars" and one chip per regular customer (the name, the phone when there is none);
// a tap picks the regular for the sale.
class CounterRegularsRow final : public QWidget
{
    Q_OBJECT

public:
    explicit CounterRegularsRow(std::function<void(const CounterRegular &)> onPick,
                                QWidget *parent = nullptr);

    void setRegulars(const std::vector<CounterRegular> &regulars);
    // The chip of the regular with this phone; null when none.
    CusButton *chipFor(const QString &phone) const;

private:
    std::function<void(const CounterRegular &)> m_onPick;
    std::vector<CounterRegular> m_regulars;
    KitText *m_title;
    FlowRow *m_chips = nullptr;
};

}  // namespace vorna
