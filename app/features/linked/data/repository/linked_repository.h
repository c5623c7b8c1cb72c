#pragma once

#include <QCoro/QCoroTask>

#include <QString>

#include <stdexcept>

namespace vorna {

// A legacy call the server refused; what() is the answer's body in its text form (a JSON
// text as decoded, any other body as it came).
class LinkedRefusal final : public std::runtime_error
{
public:
    explicit LinkedRefusal(const QString &body)
        : std::runtime_error(body.toStdString())
    {}
};

// The legacy calls that link a member's phone to a business and leave it. A plain value:
// every call builds its own legacy client.
class LinkedRepository final
{
public:
    // POST "unlink/" with {"phoneNumber"}: returns for a 2xx answer; any other status throws
    // LinkedRefusal with the answer's body; a transport failure throws its ApiException.
    QCoro::Task<void> unlink(QString phoneNumber) const;
};

}  // namespace vorna
