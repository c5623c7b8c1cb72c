#pragma once

#include "admin_catalog_page.h"

#include "features/admin/data/model/admin_tier_rule_row.h"

#include "core/bloc/subscription.h"

#include <memory>
#include <vector>

namespace vorna {

class AdminTierRulesCubit;
class CusTextForm;
class AdminTierCard;

// The loyalty tiers: each with the button that publishes it or takes it back to draft, and
// the form of a new draft (English name required; minimum points a whole number, 0 or more,
// 0 when left empty; an earn rate above 0, 1 when left empty).
class AdminTierRulesPage final : public AdminCatalogPage
{
    Q_OBJECT

public:
    AdminTierRulesPage(std::unique_ptr<AdminTierRulesCubit> cubit, QWidget *parent);
    ~AdminTierRulesPage() override;

    AdminTierRulesCubit &cubit() const { return *m_cubit; }
    CusTextForm *nameField() const { return m_name; }
    CusTextForm *nameNeField() const { return m_nameNe; }
    CusTextForm *minPointsField() const { return m_minPoints; }
    CusTextForm *earnRateField() const { return m_earnRate; }
    CusTextForm *rewardField() const { return m_reward; }

protected:
    void load(bool fresh) override;
    QCoro::Task<void> reloadFresh() override;
    void create() override;

private:
    void showRows();
    void resetForm();
    QCoro::Task<void> createTier();
    QCoro::Task<void> publish(QString id, bool published);

    std::unique_ptr<AdminTierRulesCubit> m_cubit;
    CusTextForm *m_name;
    CusTextForm *m_nameNe;
    CusTextForm *m_minPoints;
    CusTextForm *m_earnRate;
    CusTextForm *m_reward;
    // The rows the cards show, and the cards: a state that changes only what is being written
    // leaves them in place.
    std::vector<AdminTierRuleRow> m_shownRows;
    std::vector<AdminTierCard *> m_cards;
    Subscription m_subscription;
};

}  // namespace vorna
