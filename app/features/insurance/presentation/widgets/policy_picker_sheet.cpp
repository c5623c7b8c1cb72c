#include "policy_picker_sheet.h"

#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

PolicyPickerSheet::PolicyPickerSheet(const std::vector<InsurancePolicyModel> &policies,
                                     QWidget *parent)
    : VornaSheetBody({}, parent)
{
    column()->addWidget(new KitText(
        {.key = &l10n::claimPickPolicyTitle,
         .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    QList<QWidget *> tiles;
    for (int index = 0; index < int(policies.size()); ++index) {
        const InsurancePolicyModel &policy = policies[std::size_t(index)];
        auto *tile = new VornaGroupedTile(
            {.icon = {QStringLiteral("propane_tank")},
             .title = policy.orderNumber,
             .subtitle = QStringList{policy.policyNumber, policy.dealerName}.join(
                 QStringLiteral(" · ")),
             .onTap = [this, index] { VornaSheet::pop(this, index); },
             .isLast = index + 1 == int(policies.size())});
        m_rows << tile;
        tiles << tile;
    }
    column()->addWidget(new VornaGroupedSection({.tiles = tiles}));
}

}  // namespace vorna
