#pragma once

#include "features/noc_price/api/noc_locate_result.h"
#include "features/noc_price/api/noc_price_repository.h"
#include "features/noc_price/api/noc_price_state.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>
#include <vector>

namespace vorna {

struct Position;

// The depot whose fuel prices the user looks at, its prices and the depot list: the saved
// choice ("nocPriceLocation": the id, or a name), else the nearest one found without asking
// for permission, else the user picks. One holder for the signed-in user.
//
// Operations overlap freely; the one started last wins: an operation that another has
// superseded while it waited saves nothing and emits nothing more, so a depot picked while
// start-up detection waits for a position stays shown and saved.
class NocPriceCubit final : public Cubit<NocPriceState>
{
public:
    explicit NocPriceCubit(NocPriceRepository repository = {});

    const std::vector<NocLocationModel> &locations() const { return m_locations; }

    // Loads the locations, then shows the saved, else the nearest, else asks to pick.
    QCoro::Task<void> init();
    // Saves the location and loads its prices without a distance.
    QCoro::Task<void> selectLocation(NocLocationModel location);
    // Finds the nearest location, asking for the permission if needed; on success saves it
    // and loads its prices with the distance. A failure leaves the state as it is.
    QCoro::Task<NocLocateResult> useCurrentLocation();
    // Loaded: the same location's prices again, keeping the distance; otherwise init().
    QCoro::Task<void> refresh();
    // Replaces the locations and shows the current view with them, without a request.
    void updateLocations(std::vector<NocLocationModel> list);

    // The nearest location with coordinates (the earlier one on a tie), with its distance.
    static std::optional<std::pair<NocLocationModel, double>>
    nearestLocation(const std::vector<NocLocationModel> &locations, double latitude,
                    double longitude);
    // The great-circle distance in kilometres.
    static double haversineKm(double latitude1, double longitude1, double latitude2,
                              double longitude2);

private:
    // A new operation: every older one is superseded.
    quint64 begin() { return ++m_generation; }
    bool current(quint64 ticket) const { return ticket == m_generation && !isClosed(); }
    std::optional<NocLocationModel> savedLocation() const;
    QCoro::Task<std::optional<std::pair<NocLocationModel, double>>> autoDetectNearest();
    QCoro::Task<void> loadPriceFor(quint64 ticket, NocLocationModel location,
                                   std::optional<double> distanceKm);
    void save(const NocLocationModel &location);

    NocPriceRepository m_repository;
    std::vector<NocLocationModel> m_locations;
    quint64 m_generation = 0;
};

}  // namespace vorna
