#pragma once

#include "features/noc_price/api/noc_location_model.h"
#include "features/noc_price/api/noc_price_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/variant_state.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace vorna {

struct NocLocationCoordinatesInitial final
{
};
struct NocLocationCoordinatesLoading final
{
};
// The priced locations in the server's order.
struct NocLocationCoordinatesLoaded final
{
    std::vector<NocLocationModel> locations;
};
struct NocLocationCoordinatesError final
{
    QString code;
};

using NocLocationCoordinatesState =
    VariantState<NocLocationCoordinatesInitial, NocLocationCoordinatesLoading,
                 NocLocationCoordinatesLoaded, NocLocationCoordinatesError>;

// The administrators' list of priced locations and the coordinates they set on it.
class NocLocationCoordinatesCubit final : public Cubit<NocLocationCoordinatesState>
{
public:
    explicit NocLocationCoordinatesCubit(NocPriceRepository repository = {});

    // Reads the locations afresh, never from a cache.
    QCoro::Task<void> load();
    // None once saved (the loaded list then shows the location in place), else the error's
    // code; "invalidParameter" for a point outside Nepal, which is never sent.
    QCoro::Task<std::optional<QString>> save(NocLocationModel location, double latitude,
                                             double longitude);

private:
    NocPriceRepository m_repository;
    WriteIntent m_save;
};

// Locations without both coordinates first, then the others, each in the given order.
std::vector<NocLocationModel> nocLocationsMissingFirst(std::vector<NocLocationModel> locations);

}  // namespace vorna
