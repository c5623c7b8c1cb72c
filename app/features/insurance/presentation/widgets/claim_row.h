#pragma once

#include "features/insurance/api/claim_summary_model.h"

#include <QWidget>

#include <functional>

namespace vorna {

class ClaimChip;
class KitText;
class VornaInkWell;

// One of the customer's claims: its number, the incident and the amount, and its stage in a
// chip, red when the claim was rejected. A tap opens it.
class ClaimRow final : public QWidget
{
    Q_OBJECT

public:
    ClaimRow(const ClaimSummaryModel &claim, std::function<void()> onTap,
             QWidget *parent = nullptr);

    const ClaimSummaryModel &claim() const { return m_claim; }
    KitText *subtitleText() const { return m_subtitle; }
    ClaimChip *stageChip() const { return m_chip; }
    VornaInkWell *inkWell() const { return m_ink; }

private:
    ClaimSummaryModel m_claim;
    KitText *m_subtitle;
    ClaimChip *m_chip;
    VornaInkWell *m_ink;
};

}  // namespace vorna
