#pragma once

#include "fleet_state.h"

#include "core/bloc/cubit.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace vorna {

// Keeps a fleet list fresh: one load at a time, the next 15 s after each one ends, failing or
// not (no back-off). A failed reload keeps the list shown. Loads nothing until refresh();
// timers come from the current Clock.
class FleetCubit final : public Cubit<FleetState>
{
public:
    using Loader = std::function<QCoro::Task<std::vector<FleetItem>>()>;

    static constexpr std::chrono::seconds kRefreshInterval{15};

    explicit FleetCubit(Loader loader);
    ~FleetCubit() override;

    void refresh();
    // No timer runs until resume(); a load in flight still ends and emits.
    void pause();
    // Loads at once, then every 15 s again.
    void resume();
    // Cancels the pending timer and stops publishing.
    void close();
    bool isPaused() const { return m_paused; }

private:
    QCoro::Task<void> load();
    void cancelTimer();

    Loader m_loader;
    std::optional<Clock::TimerId> m_timer;
    bool m_paused = false;
    bool m_inFlight = false;
};

}  // namespace vorna
