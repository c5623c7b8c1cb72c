#pragma once

#include <QWidget>

#include <functional>

namespace vorna {

class CusButton;
class KitText;

// The legacy link of a customer to a business on the profile page: what it is, the
// business's name and the button that leaves it.
class BusinessLinkBox final : public QWidget
{
    Q_OBJECT

public:
    explicit BusinessLinkBox(std::function<void()> onUnlink, QWidget *parent = nullptr);

    // Empty while the name is not known: a dash stands in its place.
    void setBusinessName(const QString &name);
    // The button's busy look while the unlink runs.
    void setBusy(bool busy);

    KitText *titleText() const { return m_title; }
    KitText *businessText() const { return m_business; }
    CusButton *unlinkButton() const { return m_button; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();

    std::function<void()> m_onUnlink;
    QString m_name;
    bool m_busy = false;
    KitText *m_title;
    KitText *m_business;
    CusButton *m_button;
};

}  // namespace vorna
