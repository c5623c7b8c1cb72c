#include "engine_project.h"
#include "host_logging.h"
#include "host_window.h"
#include "link_handover.h"
#include "termination_watcher.h"

#include <vorna/app_links_socket.h>
#include <vorna/engine/startup_trace.h>

#include <QApplication>

Q_LOGGING_CATEGORY(lcHost, "vorna.host")

int main(int argc, char **argv)
{
    // What the process cost before this: starting it and loading the libraries it links.
    vorna::engine::markStartupPhase("host entered");
    using namespace vorna::host;
    std::vector<std::string> arguments = collectUtf8Arguments(argc, argv);
    // A second launch with a link gives it to the running program and ends.
    if (const std::optional<std::string> link = linkArgument(arguments);
        link && handOverLink(*link, vorna::app_links::socketPath()))
        return 0;
    HostWindow window(EngineProject::fromDataFolder("data", std::move(arguments)));
    if (!window.openAt(QStringLiteral("vorna"), QPoint(10, 10), QSize(1280, 720)))
        return 1;
    int exitCode = 0;
    {
        const TerminationWatcher closeOnSignal([&window] { window.close(); });
        exitCode = QApplication::exec();
    }
    // Releases the engine, and with it the application object.
    window.dispose();
    return exitCode;
}
