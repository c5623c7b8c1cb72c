#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace vorna {

// Why a coarse position could not be had.
enum class LocationFailure { denied, deniedForever, serviceOff, unavailable };

// "LocationFailure.denied", ...
QString toString(LocationFailure failure);

// Thrown by AppPermission::getCoarsePosition; what() is "LocationFailureException(denied)".
class LocationFailureException final : public std::exception
{
public:
    explicit LocationFailureException(LocationFailure reason);

    LocationFailure reason() const { return m_reason; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    LocationFailure m_reason;
    QByteArray m_what;
};

}  // namespace vorna
