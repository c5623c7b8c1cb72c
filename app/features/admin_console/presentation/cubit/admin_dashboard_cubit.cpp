/*
 * Keeps the dashboard's selection of days and loads its figures. Choosing a preset or custom range
 * emits the selection before loading, because range works from the state. Each load takes the next
 * generation number and applies its answer only while that number is the latest.
 */
#include "admin_dashboard_cubit.h"

#include "core/bloc/owner.h"
#include "core/utils/clock.h"

namespace vorna {

// The clear flags are applied after the values, so a change with both custom and clearCustom ends
// with none.
AdminDashboardState AdminDashboardState::copyWith(Change change) const
{
    AdminDashboardState next = *this;
    if (change.presetDays)
        next.presetDays = *change.presetDays;
    if (change.custom)
        next.custom = change.custom;
    if (change.clearCustom)
        next.custom.reset();
    if (change.loading)
        next.loading = *change.loading;
    if (change.data)
        next.data = std::move(change.data);
    if (change.errorCode)
        next.errorCode = change.errorCode;
    if (change.clearError)
        next.errorCode.reset();
    return next;
}

AdminDashboardCubit::AdminDashboardCubit(AdminOpsRepository repository)
    : Cubit(AdminDashboardState{})
    , m_repository(std::move(repository))
{}

DashboardRange AdminDashboardCubit::range() const
{
    if (state().custom)
        return *state().custom;
    const QDate today = Clock::current().now().toLocalTime().date();
    // Both ends count, hence the minus 1: 30 days ending on 30 June start on 1 June.
    return {today.addDays(-(state().presetDays - 1)), today};
}

QCoro::Task<void> AdminDashboardCubit::load(bool fresh)
{
    const int generation = ++m_generation;
    emit(state().copyWith({.loading = true, .clearError = true}));
    const Owner owner = this->owner();
    const DashboardRange days = range();
    const AdminOpsRepository repository = (fresh ? m_repository.fresh() : m_repository).ownedBy(owner);
    QCoro::Task<AdminDashboardModel> read = asApiFailure(repository.dashboard(days.start, days.end));
    Outcome<AdminDashboardModel> answer = co_await owner.attempt(std::move(read));
    // A later load has begun and will end the loading state itself, so this one emits nothing.
    if (generation != m_generation)
        co_return;
    if (!answer)
        co_return emit(state().copyWith({.loading = false, .errorCode = answer.error().code()}));
    emit(state().copyWith({.loading = false, .data = std::move(answer).value()}));
}

QCoro::Task<void> AdminDashboardCubit::selectPreset(int days)
{
    emit(state().copyWith({.presetDays = days, .clearCustom = true}));
    return load();
}

QCoro::Task<void> AdminDashboardCubit::selectCustom(DashboardRange range)
{
    emit(state().copyWith({.custom = range}));
    return load();
}

}  // namespace vorna
