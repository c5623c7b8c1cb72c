#pragma once

#include "presentation/location_sharing_cubit.h"

#include <memory>

namespace vorna {

// The sharing pipeline as the root assembles it at start: the device's position source
// with the two notice texts in the language of textContext (the root widget), the poster
// over the track's position endpoint, the sharer, the consent in the secure store and the
// holder, idle unless platformSupported.
std::unique_ptr<LocationSharingCubit>
makeLocationSharingCubit(LocationSharingCubit::AgentLookup agentLookup, const QWidget *textContext,
                         bool platformSupported = false);

}  // namespace vorna
