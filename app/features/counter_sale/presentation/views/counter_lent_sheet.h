#pragma once

#include "counter_done_sheet.h"

namespace vorna {

class CusButton;

// What a lend shows: "Cylinders lent", what to collect now, the cylinders out with the
// deposit, the gas on khata when it went there, and "Next sale", which closes it.
class CounterLentSheet final : public CounterDoneSheet
{
    Q_OBJECT

public:
    struct Args
    {
        qint64 count = 0;
        qint64 deposit = 0;
        qint64 gasPrice = 0;
        bool gasOnKhata = false;
    };

    explicit CounterLentSheet(Args args, QWidget *parent = nullptr);

    CusButton *nextButton() const { return m_next; }

private:
    CusButton *m_next;
};

}  // namespace vorna
