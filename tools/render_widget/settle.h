#pragma once

#include <cstddef>
#include <functional>

namespace vorna::render {

// Runs the event loop until the coroutines launched beyond the `before` running ones have
// ended, and stay ended through what they left queued (a zero timer that launches the next
// read), for at most limitMs.
void settleLaunchedWork(std::size_t before, int limitMs);

// Runs the event loop until ready holds, for at most limitMs: a preview waits for the state it
// pictures rather than for a time that a loaded machine may not keep.
void settleUntil(const std::function<bool()> &ready, int limitMs = 5000);

}  // namespace vorna::render
