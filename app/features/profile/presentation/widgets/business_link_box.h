#pragma once

#include <QWidget>

#include <functional>

namespace vorna {

class CusButton;
class KitText;

// The legacy link of a customer to a business on the profile page: what it is, the dealer
// and the button that leaves it.
class BusinessLinkBox final : public QWidget
{
    Q_OBJECT

public:
    explicit BusinessLinkBox(std::function<void()> onUnlink, QWidget *parent = nullptr);

    void setDealerId(const QString &dealerId);
    // The button's busy look while the unlink runs.
    void setBusy(bool busy);

    KitText *titleText() const { return m_title; }
    // Hidden without a dealer id.
    KitText *businessText() const { return m_business; }
    CusButton *unlinkButton() const { return m_button; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();

    std::function<void()> m_onUnlink;
    QString m_dealerId;
    bool m_busy = false;
    KitText *m_title;
    KitText *m_business;
    CusButton *m_button;
};

}  // namespace vorna
