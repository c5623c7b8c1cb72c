#pragma once

#include <QCoro/QCoroTask>

#include <QWidget>

namespace vorna {

class CusButton;
class CusTextForm;
class KitText;
class VornaAppBar;

// The e-mail change page and the phone change page, built alike: the new address or
// number gets a 4-digit code, and the code confirms the change on the server. Popped with
// the server's new value as a QString; left by the back action with none.
class ContactChangePage final : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { email, phone };
    enum class Step { enterValue, enterCode };

    // currentEmail: the account's address (e-mail page only; empty for none).
    ContactChangePage(Kind kind, QString currentEmail, QWidget *parent);

    Kind kind() const { return m_kind; }
    Step step() const { return m_step; }
    bool isBusy() const { return m_busy; }
    const QString &errorText() const { return m_error; }
    // The address trimmed and lower-cased, or the number trimmed.
    QString value() const;

    VornaAppBar *appBar() const { return m_appBar; }
    CusTextForm *valueField() const { return m_value; }
    CusTextForm *codeField() const { return m_code; }
    KitText *subtitle() const { return m_subtitle; }
    CusButton *sendButton() const { return m_send; }
    CusButton *confirmButton() const { return m_confirm; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> sendCode();
    QCoro::Task<void> confirmCode();
    void setError(QString error);
    void showState();
    void readTexts();

    Kind m_kind;
    QString m_currentEmail;
    Step m_step = Step::enterValue;
    bool m_busy = false;
    QString m_error;
    VornaAppBar *m_appBar;
    QWidget *m_valueStep = nullptr;
    QWidget *m_codeStep = nullptr;
    KitText *m_valueLabel = nullptr;
    CusTextForm *m_value = nullptr;
    KitText *m_valueError = nullptr;
    CusButton *m_send = nullptr;
    KitText *m_codeTitle = nullptr;
    KitText *m_subtitle = nullptr;
    CusTextForm *m_code = nullptr;
    KitText *m_codeError = nullptr;
    CusButton *m_confirm = nullptr;
};

}  // namespace vorna
