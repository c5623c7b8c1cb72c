/*
 * Repeats a load for as long as the holder is neither paused nor closed: refresh() launches
 * load(), whose end starts the timer that calls refresh() again. m_inFlight turns away a second
 * load while one is running.
 */
#include "fleet_cubit.h"

namespace vorna {

FleetCubit::FleetCubit(Loader loader)
    : Cubit(FleetLoading{})
    , m_loader(std::move(loader))
{}

FleetCubit::~FleetCubit()
{
    cancelTimer();
}

void FleetCubit::refresh()
{
    launch(load());
}

void FleetCubit::pause()
{
    m_paused = true;
    cancelTimer();
}

void FleetCubit::resume()
{
    m_paused = false;
    refresh();
}

void FleetCubit::close()
{
    cancelTimer();
    Cubit::close();
}

QCoro::Task<void> FleetCubit::load()
{
    if (isClosed() || m_inFlight)
        co_return;
    m_inFlight = true;
    cancelTimer();
    const Owner owner = this->owner();
    QCoro::Task<std::vector<FleetItem>> request = asApiFailure(m_loader());
    Outcome<std::vector<FleetItem>> items = co_await owner.attempt(std::move(request));
    m_inFlight = false;
    if (items) {
        emit(FleetLoaded{.items = std::move(items).value()});
    } else if (const auto *loaded = state().as<FleetLoaded>()) {
        // Publishes the shown list again, so a failed reload does not replace it with an error.
        emit(FleetLoaded{*loaded});
    } else {
        emit(FleetError{.code = items.error().code()});
    }
    // Tested after the await: pause() or close() may have run meanwhile, and a timer started now
    // would escape their cancelTimer().
    if (m_paused || isClosed())
        co_return;
    m_timer = Clock::current().startTimer(kRefreshInterval, [this] {
        m_timer.reset();
        refresh();
    });
}

void FleetCubit::cancelTimer()
{
    if (m_timer)
        Clock::current().cancelTimer(*m_timer);
    m_timer.reset();
}

}  // namespace vorna
