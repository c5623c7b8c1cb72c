#pragma once

#include "features/credit/api/credit_account_model.h"

#include <QWidget>

#include <functional>

namespace vorna {

class CusButton;
class KitText;

// The head of the customer's account: the dealer, the money due or in credit, the cylinder
// balance, the cylinders on loan with the deposit, the agreed rate and, while something is
// due, the button that settles it.
class BuyerBalanceCard final : public QWidget
{
    Q_OBJECT

public:
    BuyerBalanceCard(const CreditAccountModel &account, std::function<void()> onSettle,
                     QWidget *parent = nullptr);

    // The dealer's name, else the account's name, else its phone.
    static QString dealerLabel(const CreditAccountModel &account);

    KitText *balanceText() const { return m_balance; }
    // Null unless something is due.
    CusButton *settleButton() const { return m_settle; }

private:
    KitText *m_balance = nullptr;
    CusButton *m_settle = nullptr;
};

}  // namespace vorna
