/*
 * Holds the depot list and moves the state between loading, prices, a prompt to pick and an error.
 * An operation takes a ticket from begin() and tests it with current() after waiting, so an
 * overtaken one stops before it saves or emits. The ways to a depot differ, but they meet in
 * loadPriceFor, which requests the prices and emits them. The saved choice and the nearest depot
 * are both looked up in m_locations, so neither is found until init or updateLocations has filled
 * it.
 */
#include "noc_price_cubit.h"

#include "core/bloc/owner.h"
#include "core/utils/app_permission.h"
#include "core/utils/get_set_storage.h"

#include <cmath>
#include <limits>

namespace vorna {

namespace {

constexpr double kNocDegreesToRadians = 0.017453292519943295;
constexpr double kNocEarthRadiusKm = 6371;

NocLocateFailure locateFailureOf(LocationFailure failure)
{
    switch (failure) {
    case LocationFailure::denied:
        return NocLocateFailure::denied;
    case LocationFailure::deniedForever:
        return NocLocateFailure::deniedForever;
    case LocationFailure::serviceOff:
        return NocLocateFailure::serviceOff;
    // Leaves the switch for the return below, which also covers a value outside the enumeration.
    case LocationFailure::unavailable:
        break;
    }
    return NocLocateFailure::unavailable;
}

// The position, or why there is none.
struct PositionAnswer
{
    std::optional<Position> position;
    NocLocateFailure failure = NocLocateFailure::unavailable;
};

// Turns exceptions into an answer, so callers only test whether position is set. An exception of
// any other type gives the default failure, unavailable.
QCoro::Task<PositionAnswer> coarsePosition(bool request)
{
    AppPermission permission;
    try {
        const Position position = co_await permission.getCoarsePosition(request);
        co_return PositionAnswer{.position = position};
    } catch (const LocationFailureException &failure) {
        co_return PositionAnswer{.position = std::nullopt, .failure = locateFailureOf(failure.reason())};
    } catch (...) {
        co_return PositionAnswer{};
    }
}

}  // namespace

NocPriceCubit::NocPriceCubit(NocPriceRepository repository)
    : Cubit(NocPriceInitial{})
    , m_repository(std::move(repository))
{}

double NocPriceCubit::haversineKm(double latitude1, double longitude1, double latitude2,
                                  double longitude2)
{
    // The haversine formula on half differences in radians. One degree of latitude, 27 to 28 on
    // the same longitude, makes dLng 0 and the angle 0.0174533, which times 6371 is about 111.19
    // km.
    const double r = kNocDegreesToRadians;
    const double dLat = std::sin((latitude2 - latitude1) * r / 2);
    const double dLng = std::sin((longitude2 - longitude1) * r / 2);
    const double a =
        dLat * dLat + std::cos(latitude1 * r) * std::cos(latitude2 * r) * dLng * dLng;
    return 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) * kNocEarthRadiusKm;
}

std::optional<std::pair<NocLocationModel, double>>
NocPriceCubit::nearestLocation(const std::vector<NocLocationModel> &locations, double latitude,
                               double longitude)
{
    const NocLocationModel *best = nullptr;
    // Starting at infinity lets the first finite distance win; the strict comparison below then
    // keeps the earlier of two equal ones. A not-a-number distance is never chosen.
    double bestKm = std::numeric_limits<double>::infinity();
    for (const NocLocationModel &location : locations) {
        if (!location.hasCoordinates())
            continue;
        const double km =
            haversineKm(latitude, longitude, *location.latitude, *location.longitude);
        if (km < bestKm) {
            bestKm = km;
            best = &location;
        }
    }
    if (!best)
        return std::nullopt;
    // best points into the caller's list, so the location is copied out here.
    return std::pair{*best, bestKm};
}

std::optional<NocLocationModel> NocPriceCubit::savedLocation() const
{
    const QString saved = GetSetStorage().getNocPriceLocation();
    if (saved.isEmpty())
        return std::nullopt;
    bool isNumber = false;
    const qint64 id = saved.toLongLong(&isNumber);
    for (const NocLocationModel &location : m_locations) {
        // Text that parses as a number is compared with ids only: "12" finds the depot with id 12,
        // not one named "12".
        if (isNumber ? location.id == id : location.name == saved)
            return location;
    }
    return std::nullopt;
}

void NocPriceCubit::save(const NocLocationModel &location)
{
    // Stores the id, so a name saved before is replaced at the next save.
    GetSetStorage().setNocPriceLocation(QString::number(location.id));
}

QCoro::Task<std::optional<std::pair<NocLocationModel, double>>> NocPriceCubit::autoDetectNearest()
{
    if (m_locations.empty())
        co_return std::nullopt;
    const Owner owner = this->owner();
    // No permission prompt at this point.
    const PositionAnswer answer = co_await owner.call(coarsePosition(false));
    if (!answer.position)
        co_return std::nullopt;
    // The list is read after the wait, so one that updateLocations put in meanwhile is the one
    // searched.
    co_return nearestLocation(m_locations, answer.position->latitude,
                              answer.position->longitude);
}

QCoro::Task<void> NocPriceCubit::init()
{
    const Owner owner = this->owner();
    const quint64 ticket = begin();
    emit(NocPriceLoading{});
    const NocPriceRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<std::vector<NocLocationModel>> reading = asApiFailure(repository.getLocations());
    Outcome<std::vector<NocLocationModel>> locations = co_await owner.attempt(std::move(reading));
    // Tested before the outcome is used: an overtaken start neither replaces the list nor shows
    // its error.
    if (!current(ticket))
        co_return;
    if (!locations)
        co_return emit(NocPriceError{});
    m_locations = std::move(*locations);
    // A saved depot that is no longer in the list counts as no choice, and detection follows.
    if (const std::optional<NocLocationModel> saved = savedLocation())
        co_return co_await owner.call(loadPriceFor(ticket, *saved, std::nullopt));
    const auto nearest = co_await owner.call(autoDetectNearest());
    if (!current(ticket))
        co_return;
    if (!nearest)
        co_return emit(NocPriceLocationPromptNeeded{m_locations});
    // Nothing waits between the ticket test and this save, so a newer choice cannot be
    // overwritten. Saving before the request keeps the depot even if its prices fail to load.
    save(nearest->first);
    co_await owner.call(loadPriceFor(ticket, nearest->first, nearest->second));
}

QCoro::Task<void> NocPriceCubit::selectLocation(NocLocationModel location)
{
    const Owner owner = this->owner();
    const quint64 ticket = begin();
    // Saved before the prices are requested, so the choice outlasts a failed request.
    save(location);
    co_await owner.call(loadPriceFor(ticket, std::move(location), std::nullopt));
}

QCoro::Task<NocLocateResult> NocPriceCubit::useCurrentLocation()
{
    const Owner owner = this->owner();
    const quint64 ticket = begin();
    const PositionAnswer answer = co_await owner.call(coarsePosition(true));
    if (!answer.position)
        co_return NocLocateResult{.failure = answer.failure};
    const auto nearest = nearestLocation(m_locations, answer.position->latitude,
                                         answer.position->longitude);
    if (!nearest)
        co_return NocLocateResult{.failure = NocLocateFailure::noCoordinates};
    const NocLocateResult result{.location = nearest->first, .distanceKm = nearest->second};
    // An overtaken search still returns the depot it found, but neither saves nor shows it. The
    // result also stays a success when only the price request fails.
    if (current(ticket)) {
        save(nearest->first);
        co_await owner.call(loadPriceFor(ticket, nearest->first, nearest->second));
    }
    co_return result;
}

QCoro::Task<void> NocPriceCubit::refresh()
{
    const auto *loaded = state().as<NocPriceLoaded>();
    if (!loaded)
        return init();
    // loaded points into the current state, which loadPriceFor replaces with loading. Its
    // parameters are taken by value, so the location and distance are copied before that happens.
    return loadPriceFor(begin(), loaded->location, loaded->distanceKm);
}

QCoro::Task<void> NocPriceCubit::loadPriceFor(quint64 ticket, NocLocationModel location,
                                              std::optional<double> distanceKm)
{
    const Owner owner = this->owner();
    // Tested on entry as well as after the request, so an operation already overtaken does not put
    // the view back to loading.
    if (!current(ticket))
        co_return;
    emit(NocPriceLoading{});
    const NocPriceRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<NocPriceModel> reading = asApiFailure(repository.getCurrentPrice(location.id));
    Outcome<NocPriceModel> price = co_await owner.attempt(std::move(reading));
    if (!current(ticket))
        co_return;
    // The error state is not NocPriceLoaded, so a refresh after it starts again from init().
    if (!price)
        co_return emit(NocPriceError{});
    emit(NocPriceLoaded{std::move(location), std::move(*price), distanceKm});
}

void NocPriceCubit::updateLocations(std::vector<NocLocationModel> list)
{
    m_locations = std::move(list);
    if (const auto *loaded = state().as<NocPriceLoaded>()) {
        // Works on a copy that replaces the state in one emit. If the shown depot is missing from
        // the new list, it stays as it was.
        NocPriceLoaded next = *loaded;
        for (const NocLocationModel &location : m_locations) {
            if (location.id != loaded->location.id)
                continue;
            next.location = location;
            // The distance was measured to the old coordinates and no longer holds once they
            // change; gaining or losing a coordinate counts as a change too.
            if (location.latitude != loaded->location.latitude ||
                location.longitude != loaded->location.longitude)
                next.distanceKm.reset();
            break;
        }
        return emit(std::move(next));
    }
    // The prompt carries its own copy of the list and has to be emitted again. In the other states
    // only m_locations changes.
    if (state().is<NocPriceLocationPromptNeeded>())
        emit(NocPriceLocationPromptNeeded{m_locations});
}

}  // namespace vorna
