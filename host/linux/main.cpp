#include "engine_project.h"
#include "host_logging.h"
#include "host_window.h"
#include "termination_watcher.h"

#include <QApplication>

Q_LOGGING_CATEGORY(lcHost, "vorna.host")

int main(int argc, char **argv)
{
    using namespace vorna::host;
    HostWindow window(EngineProject::fromDataFolder("data", collectUtf8Arguments(argc, argv)));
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
