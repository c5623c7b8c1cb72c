#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

namespace vorna {

class KitText;

// Who the platform's staff will call about a partner request: the given phone, else the
// account's, with a way into the support chat.
class PartnerContactCard final : public QWidget
{
    Q_OBJECT

public:
    // phone: the lead's contact phone; empty to use the account's phone.
    PartnerContactCard(QString phone, QString accountPhone, QWidget *parent = nullptr);

    // The phone shown; empty when neither is known.
    const QString &shownPhone() const { return m_phone; }
    QString callNote() const;
    QWidget *supportRow() const { return m_supportRow; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();
    QCoro::Task<void> openSupport();

    QString m_phone;
    KitText *m_callNote;
    KitText *m_supportNote;
    KitText *m_supportLabel;
    QWidget *m_supportRow;
};

}  // namespace vorna
