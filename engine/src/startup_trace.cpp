/*
 * Logs a named start-up moment with the steady clock's milliseconds, whose zero point is
 * arbitrary, so only the difference between two logged values tells anything.
 */
#include <vorna/engine/startup_trace.h>

#include <QLoggingCategory>

#include <chrono>

namespace vorna::engine {

namespace {

Q_LOGGING_CATEGORY(lcStartup, "vorna.startup", QtWarningMsg)

}  // namespace

void markStartupPhase(const char *phase)
{
    if (!lcStartup().isDebugEnabled())
        return;
    const std::chrono::duration<double, std::milli> now =
        std::chrono::steady_clock::now().time_since_epoch();
    qCDebug(lcStartup, "startup %s at %.3f", phase, now.count());
}

}  // namespace vorna::engine
