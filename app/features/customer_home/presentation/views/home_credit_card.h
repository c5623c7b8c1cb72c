#pragma once

#include "features/credit/api/my_credit_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QBoxLayout;

namespace vorna {

class CusButton;
class KitText;
class MyCreditCubit;

// The home's owed credit: shown only while the customer's first credit account has a
// balance above 0, with the dealer it is owed to, Settle and Statement.
class HomeCreditCard final : public QWidget
{
    Q_OBJECT

public:
    explicit HomeCreditCard(MyCreditCubit &cubit, QWidget *parent = nullptr);

    // The account shown; null while the card takes no space.
    const CreditAccountModel *account() const { return m_account ? &*m_account : nullptr; }
    KitText *balanceText() const { return m_balance; }
    CusButton *settleButton() const { return m_settle; }
    CusButton *statementButton() const { return m_statement; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void show(const MyCreditState &state);
    void readTexts();
    QCoro::Task<void> openAccount();

    std::optional<CreditAccountModel> m_account;
    KitText *m_caption;
    KitText *m_balance;
    KitText *m_owedTo;
    QBoxLayout *m_buttons;
    CusButton *m_settle;
    CusButton *m_statement;
    Subscription m_subscription;
};

}  // namespace vorna
