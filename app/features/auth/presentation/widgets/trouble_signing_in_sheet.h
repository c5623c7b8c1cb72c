#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

namespace vorna {

class CusButton;
class KitText;

// The "Trouble signing in?" sheet: the support contact of the public platform
// configuration (the fallback support phone of the settings when there is none, it has no
// channel, or it cannot be loaded), offered as a call and a WhatsApp chat. Both buttons
// stay disabled until the contact is known.
class TroubleSigningInSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    struct Contact
    {
        QString phone;
        QString whatsapp;
    };

    explicit TroubleSigningInSheet(QWidget *parent = nullptr);

    const std::optional<Contact> &contact() const { return m_contact; }
    CusButton *callButton() const { return m_call; }
    CusButton *whatsAppButton() const { return m_whatsApp; }
    // WhatsApp's click-to-chat address of number: its digits only.
    static QString whatsAppAddress(const QString &number);

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();
    QCoro::Task<void> load();

    std::optional<Contact> m_contact;
    KitText *m_title;
    KitText *m_body;
    CusButton *m_call;
    CusButton *m_whatsApp;
    CusButton *m_close;
};

// Opens the sheet over the window of context.
void showTroubleSigningIn(QWidget *context);

}  // namespace vorna
