#pragma once

#include <memory>

namespace vorna {

struct TrackFeedFactory;

// The order tracking page's track holders: the delivery map's DeliveryTrackCubit seen as a
// TrackFeed, with the live tracking layout as the page's live view. The root provides it.
std::unique_ptr<TrackFeedFactory> makeDeliveryTrackFeeds();

}  // namespace vorna
