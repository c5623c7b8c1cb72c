#pragma once

#include <QCoro/QCoroTask>

#include <QWidget>

namespace vorna {

class CusButton;
class KitText;

// The page of "/MaintenancePage": the platform is down for maintenance. Back is blocked;
// Retry fetches the configuration again and, once maintenance is over, goes on to the shell
// (a stored session) or the first-run language page.
class MaintenancePage final : public QWidget
{
    Q_OBJECT

public:
    explicit MaintenancePage(QWidget *parent = nullptr);

    CusButton *retryButton() const { return m_retry; }
    bool isBusy() const { return m_busy; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readTexts();
    void retry();
    QCoro::Task<void> runRetry();
    void setBusy(bool busy);

    KitText *m_title;
    KitText *m_message;
    CusButton *m_retry;
    bool m_busy = false;
};

}  // namespace vorna
