/*
 * Loads the brand catalogue through the repository and publishes each step as a state.
 */
#include "brand_cubit.h"

namespace vorna {

BrandCubit::BrandCubit(BrandRepository repository)
    : Cubit(BrandState(BrandInitial{}))
    , m_repository(std::move(repository))
{}

QCoro::Task<void> BrandCubit::loadBrands()
{
    if (state().is<BrandLoaded>() || state().is<BrandLoading>())
        co_return;
    const Owner owner = this->owner();
    const BrandRepository repository = m_repository.ownedBy(owner);
    // Set before the first suspension, so a second call made while the request runs meets the
    // check above and returns.
    emit(BrandLoading{});
    QCoro::Task<std::vector<CylinderBrandModel>> call = asApiFailure(repository.getBrands());
    auto outcome = co_await owner.attempt(std::move(call));
    if (!outcome)
        co_return emit(BrandError{});
    emit(BrandLoaded{std::move(outcome).value()});
}

std::vector<CylinderBrandModel> BrandCubit::brands() const
{
    // Null in every state but BrandLoaded, which gives callers an empty list.
    const BrandLoaded *loaded = state().as<BrandLoaded>();
    return loaded ? loaded->brands : std::vector<CylinderBrandModel>{};
}

}  // namespace vorna
