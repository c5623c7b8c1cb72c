/*
 * Carries a signal into the Qt event loop through a socket pair: handleSignal writes one byte to
 * one end, and the notifier on the other end reads it and calls m_onTermination. The handlers are
 * installed only after the pair and the notifier exist; if the pair cannot be made, the signals
 * keep their previous handling.
 */
#include "termination_watcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace vorna::host {

namespace {

// Static because a signal handler receives no object, so only one watcher may exist at a time.
int s_signalSockets[2] = {-1, -1};

}  // namespace

TerminationWatcher::TerminationWatcher(std::function<void()> onTermination)
    : m_onTermination(std::move(onTermination))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_signalSockets) != 0)
        return;
    m_notifier = new QSocketNotifier(s_signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char signal = 0;
        if (::read(s_signalSockets[1], &signal, 1) == 1 && m_onTermination)
            m_onTermination();
    });
    struct sigaction action = {};
    action.sa_handler = &TerminationWatcher::handleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

TerminationWatcher::~TerminationWatcher()
{
    // Default handling is restored before the sockets close, so that handleSignal does not write
    // to a closed descriptor.
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, SIG_DFL);
    for (int &socket : s_signalSockets) {
        if (socket >= 0)
            ::close(socket);
        socket = -1;
    }
}

void TerminationWatcher::handleSignal(int signal)
{
    const char byte = char(signal);
    // Only async-signal-safe work here: the event loop does the rest.
    [[maybe_unused]] const auto written = ::write(s_signalSockets[0], &byte, 1);
}

}  // namespace vorna::host
