#pragma once

#include <QByteArray>

namespace vorna::test {

// The body that writer gives the entry it stores the serial-th time: its name and the
// serial, repeated to a length that changes with the serial, so that a body read with
// another write's header fields shows.
inline QByteArray sharedEntryBody(const QByteArray &writer, int serial)
{
    return QByteArray(writer)
        .append(':')
        .append(QByteArray::number(serial))
        .append('\n')
        .repeated(1 + serial % 97);
}

}  // namespace vorna::test
