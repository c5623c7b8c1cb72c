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
    // POST "sendTokenForLink/" with {"phoneNumber", "locale"} ("locale" left out when empty):
    // the code sent to the member's phone. A refusal throws LinkedRefusal with the body.
    QCoro::Task<void> sendOtp(QString phoneNumber, QString locale) const;
    // POST "link/" with {"phoneNumber", "token"}: the member linked; refused as sendOtp.
    QCoro::Task<void> link(QString phoneNumber, QString token) const;
    // POST "unlink/" with {"phoneNumber"}: returns for a 2xx answer; any other status throws
    // LinkedRefusal with the answer's body; a transport failure throws its ApiException.
    QCoro::Task<void> unlink(QString phoneNumber) const;
};

}  // namespace vorna
