#pragma once

#include "me_updated.h"

#include <QCoro/QCoroTask>

#include <QWidget>

namespace vorna {

class KitText;
class SectionLabel;
class VornaTextButton;

// The account's phone number and e-mail address, each with the action that opens its
// change page; a changed value goes back to the page as an updated document.
class ContactDetailsCard final : public QWidget
{
    Q_OBJECT

public:
    ContactDetailsCard(MeResponseModel me, MeUpdated onUpdated, QWidget *parent = nullptr);

    void setMe(const MeResponseModel &me);

    KitText *phoneText() const { return m_phone; }
    KitText *emailText() const { return m_email; }
    VornaTextButton *phoneButton() const { return m_changePhone; }
    VornaTextButton *emailButton() const { return m_changeEmail; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> changePhone();
    QCoro::Task<void> changeEmail();
    void readTexts();

    MeResponseModel m_me;
    MeUpdated m_onUpdated;
    KitText *m_title;
    SectionLabel *m_phoneLabel;
    KitText *m_phone;
    VornaTextButton *m_changePhone;
    SectionLabel *m_emailLabel;
    KitText *m_email;
    VornaTextButton *m_changeEmail;
};

}  // namespace vorna
