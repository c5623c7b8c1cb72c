/*
 * Sends the legacy history requests and turns their answers into pages or a plain success. The
 * public methods only choose an address, a body and an error style; reads then run through
 * readPage and writes through postWrite. Both check the status before anything else, so a refused
 * answer becomes an ApiException and its body is never parsed as a page. The query and the error
 * message are built by free functions that the header also offers to others.
 */
#include "history_repository.h"

#include "core/network/api_endpoint.h"
#include "core/network/api_exception.h"
#include "core/network/api_services.h"
#include "core/network/json_text.h"
#include "core/network/answer_body.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

constexpr const char *kHistoryShape = "Unexpected history response shape";
constexpr const char *kLinkedShape = "Unexpected history linked response shape";

bool succeeded(const ApiServices::Answer &answer)
{
    return answer.status >= 200 && answer.status <= 299;
}

// The answer in its text form: a text body as it is, any other as its JSON text.
QString answerText(const ApiServices::Answer &answer)
{
    const nlohmann::ordered_json data = answer.data();
    if (data.is_string())
        return QString::fromStdString(data.get<std::string>());
    // With no decoded data the raw body is used as UTF-8 text.
    if (data.is_null())
        return QString::fromUtf8(answer.body);
    return jsonText(data);
}

[[noreturn]] void refuse(const ApiServices::Answer &answer, QString code)
{
    // The exception carries the code chosen by the caller and also the whole raw body.
    throw ApiException(answer.status, std::move(code), QString::fromUtf8(answer.body));
}

// url and status are taken by value because the coroutine needs them after its caller has
// returned. shape is only a pointer, so it must outlive the request, as the two constants above
// do.
QCoro::Task<HistoryPageResult> readPage(QString url, QString status, int page, const char *shape)
{
    const ApiServices api;
    const ApiServices::Answer answer = co_await api.get(url, historyPageQuery(status, page));
    if (!succeeded(answer))
        refuse(answer, answerText(answer));
    co_return parseHistoryPage(answer.data(), page, shape);
}

// The result is true or an exception, never false. extractMessage picks the code of a refusal: the
// message found in the body, or the body's whole text form.
QCoro::Task<bool> postWrite(QString url, nlohmann::ordered_json body, bool extractMessage)
{
    const ApiServices api;
    const ApiServices::Answer answer = co_await api.post(std::move(body), url);
    if (!succeeded(answer))
        refuse(answer, extractMessage ? extractHistoryErrorMessage(answer.body) : answerText(answer));
    co_return true;
}

}  // namespace

QString historyPageQuery(const QString &status, int page)
{
    return QStringLiteral("?status=") + status + QStringLiteral("&page=") + QString::number(page) +
           QStringLiteral("&limit=") + QString::number(HistoryRepository::kPageSize);
}

QString extractHistoryErrorMessage(const QByteArray &body)
{
    const QString something = QStringLiteral("somethingWentWrong");
    try {
        const nlohmann::ordered_json data = decodeAnswerBody(body);
        const nlohmann::ordered_json *taken = &data;
        if (data.is_object()) {
            auto message = data.find("message");
            // Only an absent or null "message" gives way to "error". A message that is present but
            // blank or not a text does not: {"message": "", "error": "Closed"} gives
            // "somethingWentWrong".
            if (message == data.end() || message->is_null())
                message = data.find("error");
            if (message == data.end())
                return something;
            // The pointer lets an object's member and a body that is itself a text share the
            // checks below. A null "error" or an array body fails the string test.
            taken = &*message;
        }
        if (!taken->is_string())
            return something;
        const QString text = QString::fromStdString(taken->get<std::string>()).trimmed();
        return text.isEmpty() ? something : text;
    } catch (const std::exception &) {
        // This runs while a refusal is being reported, so an exception from reading the body must
        // not replace the ApiException that is about to be thrown.
        return something;
    }
}

QCoro::Task<HistoryPageResult> HistoryRepository::getrequestcylinderPage(QString status,
                                                                         int page) const
{
    // Handed on without co_await, so the task does not refer to this object, and a temporary
    // repository may start it and go away.
    return readPage(ApiEndpoint::getrequestcylinderUrl(), std::move(status), page, kHistoryShape);
}

QCoro::Task<HistoryPageResult> HistoryRepository::getallrequestcylinderPage(QString status,
                                                                            int page) const
{
    return readPage(ApiEndpoint::getallrequestcylinderUrl(), std::move(status), page,
                    kHistoryShape);
}

QCoro::Task<bool> HistoryRepository::changeOrderStatus(QString id, QString status) const
{
    nlohmann::ordered_json body{{"id", id.toStdString()}, {"status", status.toStdString()}};
    return postWrite(ApiEndpoint::statusrequestcylinderUrl(), std::move(body), true);
}

QCoro::Task<bool> HistoryRepository::markOrderPaid(QString id) const
{
    nlohmann::ordered_json body{{"id", id.toStdString()}};
    return postWrite(ApiEndpoint::markOrderPaidUrl(), std::move(body), true);
}

QCoro::Task<bool> HistoryRepository::giveRating(QString id, QString ratings) const
{
    nlohmann::ordered_json body{{"id", id.toStdString()}, {"ratings", ratings.toStdString()}};
    // Passes false, unlike the other two writes: the code of a refusal is the full body text, not
    // an extracted message.
    return postWrite(ApiEndpoint::giveRatingsUrl(), std::move(body), false);
}

QCoro::Task<HistoryPageResult> HistoryLinkRepository::getlinkedrequestcylinderPage(QString status,
                                                                                    int page) const
{
    return readPage(ApiEndpoint::getlinkedrequestcylinderUrl(), std::move(status), page,
                    kLinkedShape);
}

}  // namespace vorna
