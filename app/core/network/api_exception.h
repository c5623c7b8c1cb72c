#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <exception>
#include <memory>

namespace vorna {

// A failed call of the platform's REST API: an error answer, a transport failure or a
// session that could not be renewed.
class ApiException final : public std::exception
{
public:
    ApiException(int status, QString code, QString message);
    ApiException(int status, QString code, QString message, nlohmann::ordered_json details);

    // Reads the server's error envelope; without one the code is "unknown", or
    // "tooManyRequests" for 429.
    static ApiException fromResponseData(int status, const nlohmann::ordered_json &data);

    // 0 when no answer arrived or the session could not be renewed.
    int status() const { return m_status; }
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    // Null when the answer carried no details.
    const nlohmann::ordered_json *details() const { return m_details.get(); }

    // Whether the request may still have been carried out: no answer arrived (a network
    // failure, a time-out, a cut body) or a gateway answered 502, 503 or 504.
    bool outcomeUnknown() const;

    // "ApiException(<status>, <code>, <message>)"
    QString toString() const;
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_status;
    QString m_code;
    QString m_message;
    std::shared_ptr<const nlohmann::ordered_json> m_details;
    QByteArray m_what;
};

// The code of an ApiException, or the text form of any other error.
QString errorCodeOf(const std::exception_ptr &error);

}  // namespace vorna
