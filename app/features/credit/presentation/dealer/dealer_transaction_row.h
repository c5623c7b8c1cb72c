#pragma once

#include "features/credit/api/credit_transaction_model.h"

#include <QWidget>

namespace vorna {

class KitText;

// One entry of the dealer's ledger: the date (Nepal time); for a dispute its note; else what
// it was (a loan's kind, or sent to or received from the customer), the cylinder type of its
// lines, the brands with their counts, the amount (above 0 with "+" in the danger colour),
// a loan's deposit and the note.
class DealerTransactionRow final : public QWidget
{
    Q_OBJECT

public:
    explicit DealerTransactionRow(const CreditTransactionModel &entry, QWidget *parent = nullptr);

    KitText *whatText() const { return m_what; }
    // Null for a dispute.
    KitText *amountText() const { return m_amount; }

private:
    KitText *m_what = nullptr;
    KitText *m_amount = nullptr;
};

}  // namespace vorna
