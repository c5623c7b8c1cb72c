#pragma once

#include "admin_catalog_cubit.h"

namespace vorna {

// The loyalty tiers: the rules, publishing or taking one back to draft, and a new draft.
class AdminTierRulesCubit final : public AdminCatalogCubit<AdminTierRuleRow>
{
public:
    explicit AdminTierRulesCubit(AdminCatalogRepository repository = {});

    QCoro::Task<WriteResult<bool>> setPublished(QString id, bool published);
    QCoro::Task<WriteResult<bool>> create(qint64 minPoints, QString name, QString nameNe,
                                          QString rewardCopy, double earnRate);

protected:
    QCoro::Task<std::vector<AdminTierRuleRow>>
    readRows(AdminCatalogRepository repository) const override;
};

}  // namespace vorna
