/*
 * Turns failures into one exception type that carries a status, a code and a message.
 * fromResponseData() reads them from an answer's error object and falls back to fixed texts;
 * outcomeUnknown() judges by status and code, and errorCodeOf() reduces errors of other types to
 * text too.
 */
#include "api_exception.h"

#include "json_text.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

const QString kSomethingWentWrong = QStringLiteral("Something went wrong.");

}  // namespace

// Members initialize in declaration order, so m_what has to stay declared after the three that
// toString() reads.
ApiException::ApiException(int status, QString code, QString message)
    : m_status(status)
    , m_code(std::move(code))
    , m_message(std::move(message))
    , m_what(toString().toUtf8())
{}

ApiException::ApiException(int status, QString code, QString message,
                           nlohmann::ordered_json details)
    : ApiException(status, std::move(code), std::move(message))
{
    // Shared, so copies of the exception point to one details value.
    m_details = std::make_shared<const nlohmann::ordered_json>(std::move(details));
}

ApiException ApiException::fromResponseData(int status, const nlohmann::ordered_json &data)
{
    if (data.is_object()) {
        const auto error = data.find("error");
        if (error != data.end() && error->is_object()) {
            const auto textOr = [&](const char *key, const QString &fallback) {
                const auto it = error->find(key);
                return it == error->end() || it->is_null() ? fallback : jsonText(*it);
            };
            const QString code = textOr("code", QStringLiteral("unknown"));
            const QString message = textOr("message", kSomethingWentWrong);
            const auto details = error->find("details");
            if (details == error->end())
                return ApiException(status, code, message);
            // A JSON null under "details" also arrives here, and details() is then not a null
            // pointer.
            return ApiException(status, code, message, *details);
        }
    }
    return ApiException(
        status, status == 429 ? QStringLiteral("tooManyRequests") : QStringLiteral("unknown"),
        kSomethingWentWrong);
}

bool ApiException::outcomeUnknown() const
{
    // Status 0 alone is not enough: apiPath() throws "invalidParameter" with it before anything is
    // sent.
    if (m_status == 0)
        return m_code == u"networkError";
    return m_status == 502 || m_status == 503 || m_status == 504;
}

QString ApiException::toString() const
{
    // Code and message go in with one call, so a "%3" inside the code is not taken for a
    // placeholder.
    return QStringLiteral("ApiException(%1, %2, %3)").arg(m_status).arg(m_code, m_message);
}

QString errorCodeOf(const std::exception_ptr &error)
{
    if (!error)
        return QStringLiteral("unknown");
    try {
        // Rethrowing reveals the type behind the pointer; ApiException is caught first because it
        // is a std::exception too.
        std::rethrow_exception(error);
    } catch (const ApiException &exception) {
        return exception.code();
    } catch (const std::exception &exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

}  // namespace vorna
