/*
 * Keeps the chosen range of days inside the state itself, so loading, loaded and error states each
 * carry it and every action starts from nocListRangeOf(state()). The actions change a copy of that
 * range and mostly end in loadRange, which emits loading, awaits the repository and emits the list
 * or an error code. Exporting leaves the list in place and only marks the loaded state with the
 * running format.
 */
#include "noc_list_cubit.h"

#include "core/utils/date_utils.h"

#include <utility>

namespace vorna {

// The reference points into state and dies with the next emit, so callers that go on to emit take
// a copy. The last line relies on loading being the one kind left.
const NocListRange &nocListRangeOf(const NocListState &state)
{
    if (const auto *loaded = state.as<NocListLoaded>())
        return loaded->range;
    if (const auto *error = state.as<NocListError>())
        return error->range;
    return state.as<NocListLoading>()->range;
}

namespace {

NocListRange nocInitialRange(const QString &today)
{
    return NocListRange{.preset = NocRangePreset::today, .from = today, .to = today};
}

NocListCubit::Today nocTodayOr(NocListCubit::Today today)
{
    if (today)
        return today;
    return [] { return todayDateStringInKathmandu(); };
}

}  // namespace

// The base class is built before the members, so its first state calls a copy of today; only
// m_today may move it away.
NocListCubit::NocListCubit(QString dealerId, NocListRepository repository, Today today)
    : Cubit(NocListLoading{nocInitialRange(nocTodayOr(today)())})
    , m_dealerId(std::move(dealerId))
    , m_repository(std::move(repository))
    , m_today(nocTodayOr(std::move(today)))
{}

QCoro::Task<void> NocListCubit::loadRange(NocListRange range)
{
    const Owner owner = this->owner();
    // Each load takes the next number. If load 1 returns after load 2 has started, 1 != 2 and its
    // result is dropped, failure included.
    const quint64 ticket = ++m_generation;
    emit(NocListLoading{range});
    const NocListRepository repository = m_repository.ownedBy(owner);
    auto list = co_await owner.attempt(
        asApiFailure(repository.fetch(m_dealerId, range.from, range.to)));
    if (ticket != m_generation)
        co_return;
    if (!list)
        co_return emit(NocListError{std::move(range), list.error().code()});
    emit(NocListLoaded{std::move(range), std::move(list).value()});
}

QCoro::Task<void> NocListCubit::load()
{
    return loadRange(nocListRangeOf(state()));
}

QCoro::Task<void> NocListCubit::selectPreset(NocRangePreset preset)
{
    NocListRange range = nocListRangeOf(state());
    // The calendar goes in too, since a month starts on different days in each.
    const auto [from, to] = rangeForPreset(preset, m_today(), range.calendar);
    range.preset = preset;
    range.from = from;
    range.to = to;
    return loadRange(std::move(range));
}

QCoro::Task<void> NocListCubit::selectCustom(QDate start, QDate end)
{
    NocListRange range = nocListRangeOf(state());
    range.preset = NocRangePreset::custom;
    range.from = nocDateText(start);
    range.to = nocDateText(end);
    return loadRange(std::move(range));
}

QCoro::Task<void> NocListCubit::setCalendar(NocCalendar calendar)
{
    NocListRange range = nocListRangeOf(state());
    if (range.calendar == calendar)
        co_return;
    range.calendar = calendar;
    if (range.preset == NocRangePreset::month) {
        emit(NocListLoading{range});
        const auto [from, to] = rangeForPreset(NocRangePreset::month, m_today(), calendar);
        range.from = from;
        range.to = to;
        co_await loadRange(std::move(range));
        co_return;
    }
    const auto *loaded = state().as<NocListLoaded>();
    if (!loaded) {
        co_await loadRange(std::move(range));
        co_return;
    }
    emit(NocListLoaded{std::move(range), loaded->list});
}

QCoro::Task<std::optional<QByteArray>> NocListCubit::exportFile(QString format)
{
    const Owner owner = this->owner();
    const auto *loaded = state().as<NocListLoaded>();
    if (!loaded || loaded->exporting)
        co_return std::nullopt;
    // Copied because the emit below replaces the state that loaded points into.
    const NocListRange range = loaded->range;
    emit(NocListLoaded{range, loaded->list, format});
    const NocListRepository repository = m_repository.ownedBy(owner);
    auto bytes = co_await owner.attempt(
        repository.exportFile(m_dealerId, range.calendar, format, range.from, range.to));
    // The state is read afresh after the wait: the range may have changed meanwhile, and a loading
    // or error state must not be overwritten with the old list.
    if (const auto *now = state().as<NocListLoaded>())
        emit(NocListLoaded{now->range, now->list});
    if (!bytes)
        co_return std::nullopt;
    co_return std::move(bytes).value();
}

}  // namespace vorna
