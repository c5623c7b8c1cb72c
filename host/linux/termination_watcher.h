#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace vorna::host {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop, so that the program
// closes its window and ends normally when the session or a terminal asks it to.
class TerminationWatcher final : public QObject
{
public:
    explicit TerminationWatcher(std::function<void()> onTermination);
    ~TerminationWatcher() override;

private:
    static void handleSignal(int signal);

    std::function<void()> m_onTermination;
    QSocketNotifier *m_notifier = nullptr;
};

}  // namespace vorna::host
