#pragma once

#include "features/order/api/order_draft_model.h"
#include "features/ordering/presentation/cubit/order_create_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

class QStackedLayout;
class QVBoxLayout;

namespace vorna {

class CusButton;
class KitText;
class OrderCreateCubit;
class PaymentChoiceCard;
class VornaAppBar;
class VornaInkWell;
class VornaStateCard;

// The last step of a composed order: the amount, cash on delivery or pay later, the saved
// signature, and Confirm, which creates the order through the shared creation holder. One
// create per press: Confirm does nothing while a create is under way. A changed price
// becomes the expected total the customer confirms again; a declined pay later offers cash.
class PaymentPage final : public QWidget
{
    Q_OBJECT

public:
    PaymentPage(OrderDraftModel draft, QWidget *parent);
    ~PaymentPage() override;

    const QString &paymentMethod() const { return m_paymentMethod; }
    qint64 expectedTotal() const { return m_expectedTotal; }
    bool checkingPayLater() const { return m_checkingPayLater; }
    bool payLaterEligible() const { return m_payLaterEligible; }
    bool hasSignature() const { return m_hasSignature; }
    bool signWithSaved() const { return m_signWithSaved; }

    KitText *totalText() const { return m_total; }
    PaymentChoiceCard *cashCard() const { return m_cash; }
    PaymentChoiceCard *payLaterCard() const { return m_payLater; }
    PaymentChoiceCard *signatureBox() const { return m_signatureBox; }
    VornaInkWell *addSignatureRow() const { return m_addSignature; }
    CusButton *confirmButton() const { return m_confirm; }
    KitText *errorText() const { return m_error; }
    // The declined view while it shows; null otherwise.
    VornaStateCard *declinedView() const;
    // What the declined view says.
    const QString &declinedBody() const { return m_declinedBody; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();
    void refresh();
    void onState(const OrderCreateState &state);
    void confirm();
    void payCashInstead();
    void showDeclined(const QString &code);
    QCoro::Task<void> checkPayLaterEligibility();
    QCoro::Task<void> checkSignature();
    QCoro::Task<void> addSignature();

    const OrderDraftModel m_draft;
    OrderCreateCubit &m_create;
    QString m_paymentMethod = QStringLiteral("cash");
    qint64 m_expectedTotal;
    bool m_checkingPayLater = true;
    bool m_payLaterEligible = false;
    bool m_hasSignature = false;
    bool m_signWithSaved = false;
    QString m_declinedBody;

    VornaAppBar *m_appBarTitle = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_form = nullptr;
    QWidget *m_declinedPane = nullptr;
    VornaStateCard *m_declined = nullptr;
    KitText *m_totalLabel = nullptr;
    KitText *m_total = nullptr;
    KitText *m_heading = nullptr;
    PaymentChoiceCard *m_cash = nullptr;
    QWidget *m_payLaterFlame = nullptr;
    PaymentChoiceCard *m_payLater = nullptr;
    PaymentChoiceCard *m_signatureBox = nullptr;
    VornaInkWell *m_addSignature = nullptr;
    KitText *m_addSignatureTitle = nullptr;
    KitText *m_addSignatureHint = nullptr;
    KitText *m_footnote = nullptr;
    CusButton *m_confirm = nullptr;
    KitText *m_error = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
