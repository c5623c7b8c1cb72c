#pragma once

#include "vorna_invoice_pay_cubit.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class CusButton;
class InvoiceStateChip;
class KitText;
class WindowLifecycle;

// One invoice: how its amount is made up and, while something is left to pay, "Pay with
// eSewa" and "Check payment". The checkout page opens in the browser; when the window
// becomes active again while the checkout is awaited, the invoice is re-checked once. Every
// finished step is told: the browser opens, or a snack says what came of it.
class VornaInvoicePage final : public QWidget
{
    Q_OBJECT

public:
    VornaInvoicePage(std::unique_ptr<VornaInvoicePayCubit> cubit, QWidget *parent);
    ~VornaInvoicePage() override;

    VornaInvoicePayCubit &cubit() const { return *m_cubit; }
    CusButton *payButton() const { return m_pay; }
    CusButton *checkButton() const { return m_check; }
    InvoiceStateChip *chip() const { return m_chip; }
    // The "To pay" row's amount; none while nothing is left to pay.
    KitText *toPayText() const { return m_toPay; }
    KitText *dueText() const { return m_due; }

private:
    void showState(const VornaInvoicePayState &state);
    void buildCard(const VornaInvoiceModel &invoice);
    void report(const VornaInvoicePayState &state);
    QCoro::Task<void> openCheckout(QString url);

    std::unique_ptr<VornaInvoicePayCubit> m_cubit;
    WindowLifecycle *m_lifecycle;
    QWidget *m_card;
    QVBoxLayout *m_rows;
    InvoiceStateChip *m_chip = nullptr;
    KitText *m_toPay = nullptr;
    KitText *m_due = nullptr;
    CusButton *m_pay;
    CusButton *m_check;
    std::optional<VornaInvoiceModel> m_shownInvoice;
    quint64 m_reportedStep = 0;
    Subscription m_subscription;
};

}  // namespace vorna
