#pragma once

#include "features/auth/data/models/social_auth_model.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>

namespace vorna {

class AuthCollage;
class CusButton;
class DevQuickLoginRow;
class KitText;

// Where a signed-out user picks how to sign in: Apple, Google (through the system browser),
// e-mail or phone; with the terms and privacy links and a help sheet. Sizes scale with
// s = the window's shorter side / 390, kept within 1.0 and 1.6 (1.2 side by side).
class AuthMethodsPage final : public QWidget
{
    Q_OBJECT

public:
    explicit AuthMethodsPage(QWidget *parent);

    static qreal scaleFor(QSize window, bool sideBySide);
    // Wide (840 or more) and wider than high.
    static bool sideBySideFor(QSize window);

    bool googleBusy() const { return m_googleBusy; }
    bool sideBySide() const { return m_sideBySide; }
    qreal pageScale() const { return m_scale; }
    AuthCollage *collage() const { return m_collage; }
    CusButton *appleButton() const { return m_apple; }
    CusButton *googleButton() const { return m_google; }
    CusButton *emailButton() const { return m_email; }
    CusButton *phoneButton() const { return m_phone; }
    CusButton *helpLink() const { return m_help; }
    // Null outside the development flavour.
    DevQuickLoginRow *quickLoginRow() const { return m_quickLogin; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readTexts();
    void refresh();
    void arrange();
    void continueWithApple();
    void continueWithGoogle();
    void showComingSoon();
    QCoro::Task<void> continueWithGoogleWindows();
    QCoro::Task<void> handleGoogleAuthResult(GoogleAuthModel answer);
    void devQuickLogin(const QString &phone);
    QCoro::Task<void> runDevQuickLogin(QString phone);

    bool m_googleBusy = false;
    bool m_sideBySide = false;
    qreal m_scale = 1;

    AuthCollage *m_collage;
    QWidget *m_scroll;
    QWidget *m_column;
    QWidget *m_disc;
    KitText *m_title;
    KitText *m_subtitle;
    DevQuickLoginRow *m_quickLogin = nullptr;
    std::optional<QString> m_quickPhone;
    CusButton *m_apple;
    CusButton *m_google;
    QWidget *m_googleMark;
    KitText *m_or;
    CusButton *m_email;
    CusButton *m_phone;
    KitText *m_agreeLead;
    CusButton *m_terms;
    KitText *m_and;
    CusButton *m_privacy;
    CusButton *m_help;
};

}  // namespace vorna
