#pragma once

#include "features/credit/api/credit_account_model.h"

#include <QCoro/QCoroTask>

#include <QWidget>

namespace vorna {

class CusButton;
class KitText;

// A reminder to the customer of the cylinder balance and the amount due, shown as it will be
// sent, by WhatsApp (its click-to-chat address is the setting VORNA_WHATSAPP_URL, default
// "https://wa.me/") or as a text message (without a body where the composer takes none).
// A send that cannot open says so in a snack.
class SendInvoiceCard final : public QWidget
{
    Q_OBJECT

public:
    explicit SendInvoiceCard(CreditAccountModel account, QWidget *parent = nullptr);

    // The reminder in the language of context: the name (or the phone), the cylinder balance
    // and the amount due (0 for an account in credit).
    static QString message(const QWidget *context, const CreditAccountModel &account);
    static QString whatsAppBase();

    KitText *preview() const { return m_preview; }
    CusButton *smsButton() const { return m_sms; }
    CusButton *whatsAppButton() const { return m_whatsApp; }

private:
    QCoro::Task<void> sendWhatsApp();
    QCoro::Task<void> sendSms();

    CreditAccountModel m_account;
    KitText *m_preview;
    CusButton *m_sms;
    CusButton *m_whatsApp;
};

}  // namespace vorna
