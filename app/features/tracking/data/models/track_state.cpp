/*
 * Maps the server's word to the enum by walking a small fixed table. The comparison is
 * case-sensitive, so "Live" ends as off, just as an empty text does.
 */
#include "track_state.h"

#include <array>
#include <utility>

namespace vorna {

TrackState parseTrackState(const QString &text)
{
    static const std::array<std::pair<const char *, TrackState>, 5> names{{
        {"off", TrackState::off},
        {"idle", TrackState::idle},
        {"waiting", TrackState::waiting},
        {"live", TrackState::live},
        {"ended", TrackState::ended},
    }};
    for (const auto &[name, state] : names) {
        if (text == QLatin1String(name))
            return state;
    }
    return TrackState::off;
}

}  // namespace vorna
