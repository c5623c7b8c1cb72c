#pragma once

#include <benchmark/benchmark.h>

#include <functional>

class QAbstractScrollArea;
class QWidget;

namespace vorna::bench {

// One frame an iteration: step, when given, then widget painted whole into an image of its
// size.
void renderFrames(benchmark::State &state, QWidget *widget, const std::function<void()> &step = {});

// A frame of list while it scrolls: 40 px a frame, 200 frames down and 200 back up, its
// viewport painted. Fails the benchmark when the list does not scroll.
void scrollFrames(benchmark::State &state, QAbstractScrollArea *list);

// Runs the event loop for up to turns turns of at most 10 ms each, until done holds when
// given.
void settle(int turns, const std::function<bool()> &done = {});

}  // namespace vorna::bench
