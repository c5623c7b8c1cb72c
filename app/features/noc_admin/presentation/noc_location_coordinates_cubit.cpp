/*
 * Holds the list of priced locations as a sequence of states and writes one location's coordinates
 * to the server through a WriteIntent. load() goes from loading to either the list or an error
 * code. save() checks the bounds, sends the write and then patches the list already held instead
 * of reading it again. The write type carries its own way of finding out whether a lost answer
 * took effect, so save() deals with a finished result alone.
 */
#include "noc_location_coordinates_cubit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vorna {

namespace {

// A billionth of a degree is about a tenth of a millimetre on the ground, so a real that changed
// in its last digits on the way still matches. A missing value never does.
bool sameDegrees(std::optional<double> stored, double sent)
{
    return stored && std::abs(*stored - sent) < 1e-9;
}

// Two reals for one location; the locations read afresh show whether a lost answer's
// change took place.
struct NocCoordinatesWrite final
{
    using Value = NocLocationModel;
    NocPriceRepository repository;
    qint64 id = 0;
    double latitude = 0;
    double longitude = 0;

    // Seventeen significant digits keep different doubles apart; id 7 at 28.5 and 84.25 gives
    // "7|28.5|84.25".
    QString figures() const
    {
        return QString::number(id) + u'|' + QString::number(latitude, 'g', 17) + u'|' +
               QString::number(longitude, 'g', 17);
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<Value> send(WriteAttempt) const
    {
        // The members are copied into the coroutine's frame before it waits, so the rest doesn't
        // read them through this object.
        const NocPriceRepository writer = repository;
        const qint64 location = id;
        const double lat = latitude;
        const double lng = longitude;
        co_return co_await writer.setLocationCoordinates(location, lat, lng);
    }
    QCoro::Task<std::optional<Value>> readBack(WriteAttempt) const
    {
        const NocPriceRepository reader = repository;
        const qint64 wanted = id;
        const double lat = latitude;
        const double lng = longitude;
        const std::vector<NocLocationModel> locations = co_await reader.getLocations(true);
        for (const NocLocationModel &location : locations) {
            // The location existed before the write, so finding its id proves nothing; both reals
            // must match what was sent.
            if (location.id == wanted && sameDegrees(location.latitude, lat) &&
                sameDegrees(location.longitude, lng))
                co_return location;
        }
        co_return std::nullopt;
    }
};

}  // namespace

std::vector<NocLocationModel> nocLocationsMissingFirst(std::vector<NocLocationModel> locations)
{
    // With A placed, B missing, C placed and D missing the result is B, D, A, C; an unstable
    // partition could shuffle each group.
    std::stable_partition(locations.begin(), locations.end(),
                          [](const NocLocationModel &location) {
                              return !location.hasCoordinates();
                          });
    return locations;
}

NocLocationCoordinatesCubit::NocLocationCoordinatesCubit(NocPriceRepository repository)
    : Cubit(NocLocationCoordinatesInitial{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> NocLocationCoordinatesCubit::load()
{
    const Owner owner = this->owner();
    emit(NocLocationCoordinatesLoading{});
    const NocPriceRepository repository = m_repository.ownedBy(owner);
    auto locations = co_await owner.attempt(asApiFailure(repository.getLocations(true)));
    // The failure arrives as a value, so it becomes a state here instead of leaving the coroutine
    // as an exception.
    if (!locations)
        co_return emit(NocLocationCoordinatesError{locations.error().code()});
    emit(NocLocationCoordinatesLoaded{std::move(locations).value()});
}

QCoro::Task<std::optional<QString>> NocLocationCoordinatesCubit::save(NocLocationModel location,
                                                                      double latitude,
                                                                      double longitude)
{
    const Owner owner = this->owner();
    if (!nocLatitudeInNepal(latitude) || !nocLongitudeInNepal(longitude))
        co_return QStringLiteral("invalidParameter");
    // A named value moved in: a temporary handed to a coroutine is destroyed twice by GCC.
    NocCoordinatesWrite write{m_repository, location.id, latitude, longitude};
    WriteResult<NocLocationModel> result = co_await m_save.run(owner, std::move(write));
    if (result.end == WriteEnd::busy)
        co_return QStringLiteral("writeBusy");
    if (!result.written())
        co_return result.code();
    const NocLocationModel &answer = *result.value;
    // The server's figures win where it gives them, and the sent ones fill a gap. The other fields
    // come from the caller's location, not from the answer.
    const NocLocationModel updated = location.withCoordinates(
        answer.latitude.value_or(latitude), answer.longitude.value_or(longitude));
    // The state is read after the wait, as a load() may have replaced the list meanwhile. If no
    // list is held now, there is nothing to patch and the save still counts as done.
    if (const auto *loaded = state().as<NocLocationCoordinatesLoaded>()) {
        std::vector<NocLocationModel> list = loaded->locations;
        for (NocLocationModel &entry : list) {
            if (entry.id == updated.id)
                entry = updated;
        }
        emit(NocLocationCoordinatesLoaded{std::move(list)});
    }
    co_return std::nullopt;
}

}  // namespace vorna
