#pragma once

#include "features/insurance/api/insurance_policy_model.h"

#include "core/widget/sheets/vorna_sheet_body.h"

#include <vector>

namespace vorna {

class VornaGroupedTile;

// "Which cylinder is the claim about?": one row per policy; a tap closes the sheet with the
// policy's index (an int).
class PolicyPickerSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit PolicyPickerSheet(const std::vector<InsurancePolicyModel> &policies,
                               QWidget *parent = nullptr);

    const QList<VornaGroupedTile *> &rows() const { return m_rows; }

private:
    QList<VornaGroupedTile *> m_rows;
};

}  // namespace vorna
