#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

namespace vorna {

class CusButton;
class KitText;

// What a lend shows: "Cylinders lent", the cylinders out with the deposit, the gas on
// khata when it went there, what to collect now, and "Next sale", which closes it.
class CounterLentSheet final : public VornaSheetBody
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

    QStringList lines() const;
    CusButton *nextButton() const { return m_next; }

private:
    QList<KitText *> m_texts;
    CusButton *m_next;
};

}  // namespace vorna
