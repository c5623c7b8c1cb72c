#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace vorna::test {

// Handles the events that are due, or sleeps until one comes or the timeout passes. A wait
// built on it leaves the processor to the suites running beside it, where a loop of
// non-blocking passes would spin.
inline void waitForEvents(std::chrono::milliseconds timeout)
{
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(timeout);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace vorna::test
