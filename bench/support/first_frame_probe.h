#pragma once

#include <QByteArray>
#include <QString>

namespace vorna::bench {

// One launch of a program until it logs the line that marks its first real screen.
struct FirstFrame
{
    // From the launch to that line; 0 when it never came.
    double milliseconds = 0;
    // The program's resident memory at that line.
    double residentMiB = 0;
    // The program's standard error up to that line.
    QByteArray log;
    // The launch on the steady clock, in ms since its epoch, to place logged times after it.
    double launchedMs = 0;
};

// Starts program offscreen with vorna's host and start-up categories logged, waits (at most
// 30 s) for firstScreen on its standard error, then ends it.
FirstFrame measureFirstFrame(const QString &program, const QByteArray &firstScreen);

// VmRSS of a running process; 0 when it cannot be read.
double residentMiB(qint64 pid);

}  // namespace vorna::bench
