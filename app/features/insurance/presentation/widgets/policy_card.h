#pragma once

#include "features/insurance/api/insurance_policy_model.h"

#include <QWidget>

namespace vorna {

class ClaimChip;
class KitText;

// One purchase record: "Purchase record" with whether it can still be claimed, the order (or
// the brand), its reference, the end of its claim period and who sold it.
class PolicyCard final : public QWidget
{
    Q_OBJECT

public:
    explicit PolicyCard(const InsurancePolicyModel &policy, QWidget *parent = nullptr);

    const InsurancePolicyModel &policy() const { return m_policy; }
    KitText *titleText() const { return m_title; }
    ClaimChip *chip() const { return m_chip; }
    // Null when the dealer's name is empty.
    QWidget *soldByRow() const { return m_soldBy; }
    QString validToText() const { return m_validTo; }

private:
    InsurancePolicyModel m_policy;
    KitText *m_title;
    ClaimChip *m_chip;
    QWidget *m_soldBy = nullptr;
    QString m_validTo;
};

}  // namespace vorna
