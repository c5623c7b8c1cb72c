#pragma once

#include <QWidget>

namespace vorna {

class CusButton;
class KitText;

// Tells the user the session has ended and leads back to sign-in through the language
// page in first-run mode. It is the only page on the stack, so there is no way back; it
// clears nothing itself.
class SessionExpiredPage final : public QWidget
{
    Q_OBJECT

public:
    explicit SessionExpiredPage(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();
    void logInAgain();

    KitText *m_title;
    KitText *m_message;
    CusButton *m_button;
};

}  // namespace vorna
