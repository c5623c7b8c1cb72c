#pragma once

#include <QCoro/QCoroTask>

#include <QColor>
#include <QWidget>

namespace vorna {

class AdminAuditLink;
class KitText;
struct VornaTheme;

// What a platform administrator may do, on the profile page, with a link to the audit log.
class AdminAccessCard final : public QWidget
{
    Q_OBJECT

public:
    explicit AdminAccessCard(QWidget *parent = nullptr);

    // The card's text and icons: the primary colour as it reads on the card's tint.
    static QColor inkOn(const VornaTheme &theme);
    static QColor surfaceOf(const VornaTheme &theme);

    KitText *titleText() const { return m_title; }
    KitText *policyText() const { return m_policy; }
    AdminAuditLink *auditLink() const { return m_link; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> openAuditLog();
    void readTexts();

    KitText *m_title;
    KitText *m_policy;
    AdminAuditLink *m_link;
};

}  // namespace vorna
