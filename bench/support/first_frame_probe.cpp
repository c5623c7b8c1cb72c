/*
 * Launches a program, follows its standard error until a marker line appears, and samples time and
 * memory at that moment. The launch is stamped on the steady clock too, so times the program logs
 * from that clock can be set against it.
 */
#include "first_frame_probe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>

namespace vorna::bench {

double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The kernel gives this figure in kB: "VmRSS: 51200 kB" becomes 50 MiB.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

FirstFrame measureFirstFrame(const QString &program, const QByteArray &firstScreen)
{
    // Static, so launches share one runtime folder, which lasts until this process exits.
    static QTemporaryDir runtimeDir;
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("vorna.host.debug=true\nvorna.startup.debug=true"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    process.setProcessEnvironment(environment);
    // Waiting for output follows the current read channel, so without this, text on standard error
    // would not wake the loop below.
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    FirstFrame sample;
    sample.launchedMs = std::chrono::duration<double, std::milli>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    process.start(program, {});
    process.waitForStarted(10000);
    while (clock.elapsed() < 30000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(1000);
        // Output arrives in pieces, so the search runs over the whole log; a marker split between
        // two reads is still found.
        sample.log += process.readAllStandardError();
        if (sample.log.contains(firstScreen)) {
            sample.milliseconds = double(clock.nsecsElapsed()) / 1e6;
            // Read while the program is still running, as its entry under /proc goes when it ends.
            sample.residentMiB = residentMiB(process.processId());
            break;
        }
    }
    ::kill(pid_t(process.processId()), SIGTERM);
    process.waitForFinished(10000);
    if (sample.milliseconds == 0)
        std::fprintf(stderr, "%s never drew a frame:\n%s\n", qPrintable(program),
                     sample.log.constData());
    return sample;
}

}  // namespace vorna::bench
