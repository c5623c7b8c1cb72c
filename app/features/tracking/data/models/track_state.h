#pragma once

#include <QString>

namespace vorna {

// What the server says of an order's live track; decides polling and what the customer sees.
enum class TrackState { off, idle, waiting, live, ended };

// The state whose name equals text exactly; off for anything else.
TrackState parseTrackState(const QString &text);

}  // namespace vorna
