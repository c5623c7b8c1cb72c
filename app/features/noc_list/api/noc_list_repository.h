#pragma once

#include "features/noc_list/api/counter_customer.h"
#include "features/noc_list/api/counter_till.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// The dealer's gas-buyers record and what the counter sale reads of it. Holds no state;
// failures of the client reach the caller.
class NocListRepository final : public ApiRepository<NocListRepository>
{
public:
    NocListRepository() = default;

    // GET "/dealers/:dealerId/counter-till".
    QCoro::Task<CounterTill> counterTill(QString dealerId) const;
    // GET "/dealers/:dealerId/customer-lookup" with "phone"; none unless "found" is true.
    QCoro::Task<std::optional<CounterCustomer>> lookupCustomer(QString dealerId,
                                                               QString phone) const;
};

}  // namespace vorna
