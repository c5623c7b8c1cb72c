#pragma once

#include "features/credit/api/credit_account_model.h"

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

class KitText;

// One of the customer's accounts in the list: the dealer and, at the end, the size of the
// balance, in the danger colour while the customer owes. A tap opens it.
class MyCreditAccountRow final : public KitPressable
{
    Q_OBJECT

public:
    MyCreditAccountRow(const CreditAccountModel &account, std::function<void()> onTap,
                       QWidget *parent = nullptr);

    KitText *titleText() const { return m_title; }
    KitText *balanceText() const { return m_balance; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *m_title;
    KitText *m_balance;
};

}  // namespace vorna
