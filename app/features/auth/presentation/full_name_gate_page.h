#pragma once

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>

namespace vorna {

class CusButton;
class CusTextForm;
class KitText;

// Asks an account without a name for the full name once after a sign-in: Continue saves it
// and opens the shell; Skip opens the shell and saves nothing. No header; back is not
// blocked.
class FullNameGatePage final : public QWidget
{
    Q_OBJECT

public:
    // Keeps the saved name in the identity holder that the page's scope provides.
    using StoreName = std::function<void(QWidget *page, const QString &name)>;

    FullNameGatePage(StoreName storeName, QWidget *parent);

    CusTextForm *nameField() const { return m_field; }
    CusButton *continueButton() const { return m_continue; }
    CusButton *skipButton() const { return m_skip; }
    // The error under the field; empty when none shows.
    const QString &error() const { return m_error; }
    bool isSaving() const { return m_saving; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readTexts();
    void save();
    QCoro::Task<void> runSave();
    void continueToApp();
    void setError(const QString &error);

    StoreName m_storeName;
    KitText *m_title;
    KitText *m_body;
    KitText *m_label;
    CusTextForm *m_field;
    KitText *m_errorText;
    CusButton *m_continue;
    CusButton *m_skip;
    QString m_error;
    bool m_saving = false;
};

}  // namespace vorna
