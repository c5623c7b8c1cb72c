/*
 * Paints widgets into an off-screen image, one painting per timed iteration. Scrolling is the same
 * loop with a step that moves the scroll bar first.
 */
#include "render_frames.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>

namespace vorna::bench {

void renderFrames(benchmark::State &state, QWidget *widget, const std::function<void()> &step)
{
    // Made once, outside the timed loop, so its allocation is not measured.
    QImage frame(widget->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (step)
            step();
        widget->render(&frame);
    }
}

void scrollFrames(benchmark::State &state, QAbstractScrollArea *list)
{
    QScrollBar *bar = list->verticalScrollBar();
    int frames = 0;
    renderFrames(state, list->viewport(), [bar, &frames] {
        // Frames 0 to 199 give 1 and frames 200 to 399 give -1.
        const int direction = (frames++ / 200) % 2 == 0 ? 1 : -1;
        bar->setValue(bar->value() + 40 * direction);
    });
    if (bar->maximum() <= 0)
        state.SkipWithError("the list did not scroll");
}

void settle(int turns, const std::function<bool()> &done)
{
    // done is asked before each turn, so a condition that already holds runs no events.
    for (int turn = 0; turn < turns && !(done && done()); ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace vorna::bench
