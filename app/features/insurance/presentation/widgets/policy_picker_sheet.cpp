/*
 * Turns a list of policies into a sheet with a title and one group of tappable rows. Each row's
 * tap closes the sheet with that row's index, so the caller must read the result against the same
 * list in the same order.
 */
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
        // The brand stands in for an order without a number, as on the policy's card; an empty
        // part leaves no separator behind.
        QStringList subtitle{policy.policyNumber, policy.dealerName};
        // A null QString equals an empty one, so this drops both kinds: "NPL-55310" with no dealer
        // stays "NPL-55310".
        subtitle.removeAll(QString());
        // The tap function copies the index, because the loop variable is gone by the time of a
        // tap.
        auto *tile = new VornaGroupedTile(
            {.icon = {QStringLiteral("propane_tank")},
             .title = policy.orderNumber.isEmpty() ? policy.brandName : policy.orderNumber,
             .subtitle = subtitle.join(QStringLiteral(" · ")),
             .onTap = [this, index] { VornaSheet::pop(this, index); },
             .isLast = index + 1 == int(policies.size())});
        m_rows << tile;
        tiles << tile;
    }
    column()->addWidget(new VornaGroupedSection({.tiles = tiles}));
}

}  // namespace vorna
