#pragma once

#include "features/partnership/api/partnership_lead.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace vorna {

class CusButton;
class KitText;
class PartnerContactCard;
class PartnerStep;

// How far a partner request has come: a badge and title, the three steps, who will call,
// and a way back into the form.
class PartnerStatus final : public QWidget
{
    Q_OBJECT

public:
    PartnerStatus(PartnershipLead lead, QString accountPhone, std::function<void()> onUpdate,
                  QWidget *parent = nullptr);

    const PartnershipLead &lead() const { return m_lead; }
    QString title() const;
    // The shop name, else the area label; empty when both are.
    QString subtitle() const;
    const std::vector<PartnerStep *> &steps() const { return m_steps; }
    PartnerContactCard *contactCard() const { return m_contact; }
    CusButton *updateButton() const { return m_update; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();

    PartnershipLead m_lead;
    std::function<void()> m_onUpdate;
    KitText *m_title;
    KitText *m_subtitle;
    std::vector<PartnerStep *> m_steps;
    PartnerContactCard *m_contact;
    CusButton *m_update;
};

}  // namespace vorna
