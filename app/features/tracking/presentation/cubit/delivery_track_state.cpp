/*
 * Copies a loaded state and overwrites the fields that were given. An empty field means "keep", so
 * removing the link needs its own flag, applied last to win.
 */
#include "delivery_track_state.h"

namespace vorna {

DeliveryTrackLoaded DeliveryTrackLoaded::copyWith(Changes changes) const
{
    DeliveryTrackLoaded copy = *this;
    if (changes.track)
        copy.track = std::move(*changes.track);
    if (changes.reconnecting)
        copy.reconnecting = *changes.reconnecting;
    if (changes.shareUrl)
        copy.shareUrl = std::move(changes.shareUrl);
    if (changes.clearShareUrl)
        copy.shareUrl.reset();
    return copy;
}

}  // namespace vorna
