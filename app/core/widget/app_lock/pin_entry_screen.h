#pragma once

#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace vorna {

class AppLockService;
class CusButton;
class KitText;
class PinField;
class VornaPatternBackground;

// The lock screen: the palette's pattern on a rose surface, a padlock, the title, the PIN
// field and the wrong-PIN message or the lockout's countdown, which it asks the service
// for once a second (Clock) while one runs. Tab stays among its own controls.
class PinEntryScreen final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        AppLockService *service = nullptr;
        std::function<void()> onUnlock{};
        // Whether biometric unlock is offered: on in the service and available here.
        std::function<QCoro::Task<bool>()> biometricOffered{};
    };

    explicit PinEntryScreen(Args args, QWidget *parent = nullptr);
    ~PinEntryScreen() override;

    PinField *field() const { return m_field; }
    // The wrong-PIN message or the countdown; empty when neither shows.
    QString message() const;
    const std::optional<std::chrono::milliseconds> &lockout() const { return m_lockout; }
    CusButton *biometricButton() const { return m_biometric; }

protected:
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readTexts();
    void showMessage();
    void submit(const QString &pin);
    QCoro::Task<void> verify(QString pin);
    QCoro::Task<void> refreshLockout();
    QCoro::Task<void> refreshBiometric();
    QCoro::Task<void> authenticate();
    void restartTicker(bool running);
    void applyPalette();

    Args m_args;
    VornaPatternBackground *m_background;
    KitText *m_title;
    KitText *m_subtitle;
    PinField *m_field;
    KitText *m_message;
    CusButton *m_biometric;
    std::optional<QString> m_error;
    std::optional<std::chrono::milliseconds> m_lockout;
    Clock::TimerId m_ticker = 0;
};

}  // namespace vorna
