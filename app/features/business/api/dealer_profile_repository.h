#pragma once

#include "features/business/data/models/dealer_profile_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The dealer's profile on the platform, under "/dealers/:dealerId". Catches nothing: an
// ApiException or a refused document reaches the caller.
class DealerProfileRepository final : public ApiRepository<DealerProfileRepository>
{
public:
    DealerProfileRepository() = default;

    // GET "/dealers/:dealerId"; the answer must be an object.
    QCoro::Task<DealerProfileModel> fetch(QString dealerId) const;
};

}  // namespace vorna
