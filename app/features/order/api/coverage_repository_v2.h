#pragma once

#include "features/order/api/coverage_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The coverage at a delivery position. Holds no state; reads go through the client's
// read cache, so the same position within 300 s (no write between) is answered from memory.
class CoverageRepositoryV2 final : public ApiRepository<CoverageRepositoryV2>
{
public:
    CoverageRepositoryV2() = default;

    // GET "/coverage" with "lat" and "lng"; an answer that is not an object, or holds a
    // non-number under an integer key, throws ModelFormatError.
    QCoro::Task<CoverageModel> getCoverage(double lat, double lng) const;
};

}  // namespace vorna
