#pragma once

#include "core/bloc/value_notifier.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

namespace vorna {

enum class PatchUpdateState { idle, downloading, ready };

// "PatchUpdateState." followed by the value's name.
QString toString(PatchUpdateState state);

// Looks for a code patch and publishes its progress in one process-wide value that the
// patch banner shows. The engine of this build has no code-push patch service, so the
// updater's client is unavailable: every check returns at once and the state stays idle.
class PatchUpdaterService final
{
public:
    PatchUpdaterService();

    // The process-wide state, initially idle, shared by every updater and the banner.
    static ValueNotifier<PatchUpdateState> &patchUpdateState();

    ValueNotifier<PatchUpdateState> &state() const { return m_state; }
    // Whether the engine offers a patch service; never on this build.
    bool isAvailable() const { return false; }

    // Completes when the check is over; without a patch service, at once.
    QCoro::Task<void> checkForPatchInBackground();

private:
    ValueNotifier<PatchUpdateState> &m_state;
};

// The number of the code patch that runs; none when none runs or there is no patch
// service, which is always so on this build.
QCoro::Task<std::optional<int>> runningPatchNumber();

}  // namespace vorna
