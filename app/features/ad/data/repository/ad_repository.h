#pragma once

#include "features/ad/data/models/ad_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The advertisements of the platform and their counts. A plain value; every failure
// reaches the caller.
class AdRepository final : public ApiRepository<AdRepository>
{
public:
    AdRepository() = default;

    // GET "/ads" for the placement, with "dealerId" only when dealerId is not empty: the
    // answer's "ads" in the server's order (empty when missing or null; elements that are not
    // objects are skipped).
    QCoro::Task<std::vector<AdModel>> getAds(QString placement, QString dealerId = {}) const;
    // POST "/ads/:id/impression" and "/ads/:id/click", no body; the answer is ignored.
    QCoro::Task<void> recordImpression(QString adId) const;
    QCoro::Task<void> recordClick(QString adId) const;
};

}  // namespace vorna
