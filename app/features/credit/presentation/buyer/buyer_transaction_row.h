#pragma once

#include "features/credit/api/credit_transaction_model.h"

#include <QWidget>

namespace vorna {

class KitText;

// One entry of the customer's ledger: what it was, when (Nepal time), its note and, except
// for a dispute, its amount: above 0 (the customer owes more) with "+" in the danger colour.
class BuyerTransactionRow final : public QWidget
{
    Q_OBJECT

public:
    explicit BuyerTransactionRow(const CreditTransactionModel &entry, QWidget *parent = nullptr);

    KitText *kindText() const { return m_kind; }
    // Null for a dispute.
    KitText *amountText() const { return m_amount; }

private:
    KitText *m_kind;
    KitText *m_amount = nullptr;
};

}  // namespace vorna
