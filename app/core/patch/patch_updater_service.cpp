/*
 * Serves the patch state from one static notifier, which each updater refers to but does not own,
 * and gives fixed answers otherwise: the check does nothing and no patch number is reported.
 * Nothing here moves the state away from idle.
 */
#include "patch_updater_service.h"

namespace vorna {

QString toString(PatchUpdateState state)
{
    switch (state) {
    case PatchUpdateState::idle:
        return QStringLiteral("PatchUpdateState.idle");
    case PatchUpdateState::downloading:
        return QStringLiteral("PatchUpdateState.downloading");
    case PatchUpdateState::ready:
        return QStringLiteral("PatchUpdateState.ready");
    }
    // Reached only by a value outside the enumeration, which gives an empty string.
    return {};
}

PatchUpdaterService::PatchUpdaterService()
    : m_state(patchUpdateState())
{}

ValueNotifier<PatchUpdateState> &PatchUpdaterService::patchUpdateState()
{
    static ValueNotifier<PatchUpdateState> state(PatchUpdateState::idle);
    return state;
}

QCoro::Task<void> PatchUpdaterService::checkForPatchInBackground()
{
    // The client is unavailable on this build: nothing to check, nothing to download.
    co_return;
}

QCoro::Task<std::optional<int>> runningPatchNumber()
{
    co_return std::nullopt;
}

}  // namespace vorna
