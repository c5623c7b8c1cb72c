#pragma once

#include "brand_state.h"

#include "features/order/api/brand_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The cylinder brand catalogue, loaded once per run and kept for the process.
class BrandCubit final : public Cubit<BrandState>
{
public:
    explicit BrandCubit(BrandRepository repository = {});

    // Loads the catalogue unless it is loaded or a load is already under way (one request
    // in flight: the pages opened meanwhile hear the same answer). A failure ends in
    // BrandError and the next call tries again.
    QCoro::Task<void> loadBrands();

    // The loaded catalogue; empty before it is loaded.
    std::vector<CylinderBrandModel> brands() const;

private:
    BrandRepository m_repository;
};

}  // namespace vorna
