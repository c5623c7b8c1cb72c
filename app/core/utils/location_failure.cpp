/*
 * Gives each failure reason one name and builds both the enum's text and the exception's what()
 * from it, so the two cannot disagree.
 */
#include "location_failure.h"

namespace vorna {

namespace {

const char *nameOf(LocationFailure failure)
{
    switch (failure) {
    case LocationFailure::denied:
        return "denied";
    case LocationFailure::deniedForever:
        return "deniedForever";
    case LocationFailure::serviceOff:
        return "serviceOff";
    case LocationFailure::unavailable:
        return "unavailable";
    }
    // Reached only by a value outside the enumerators, which then reads as unavailable.
    return "unavailable";
}

}  // namespace

QString toString(LocationFailure failure)
{
    return QStringLiteral("LocationFailure.") + QLatin1String(nameOf(failure));
}

// The text is stored in the exception, so the pointer from what() stays valid as long as the
// exception does.
LocationFailureException::LocationFailureException(LocationFailure reason)
    : m_reason(reason)
    , m_what(QByteArray("LocationFailureException(") + nameOf(reason) + ')')
{}

}  // namespace vorna
