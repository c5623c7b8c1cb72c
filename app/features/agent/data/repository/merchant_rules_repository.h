#pragma once

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The in-house rules of the dealer's profile, as the agent home shows them.
class MerchantRulesRepository final : public ApiRepository<MerchantRulesRepository>
{
public:
    MerchantRulesRepository() = default;

    // GET "/dealers/:dealerId": its "inHouseRules", trimmed; the answer must be an object.
    QCoro::Task<QString> fetchInHouseRules(QString dealerId) const;
};

}  // namespace vorna
