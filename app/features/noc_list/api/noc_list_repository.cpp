/*
 * Sends the requests about one dealer's till, customers, gas-buyers record and marks. Each method
 * takes a client from api(), builds its path from segments with apiPath and awaits the request;
 * JSON answers become models through their fromMap, files and pictures come back as bytes. Texts
 * are taken by value because the coroutine may outlive the caller's arguments while it is
 * suspended. No exception is caught here, so callers handle failed requests and malformed answers.
 */
#include "noc_list_repository.h"

#include "core/network/api_exception.h"
#include "core/network/api_path.h"
#include "core/network/json_read.h"
#include "core/network/multipart_form.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<CounterTill> NocListRepository::counterTill(QString dealerId) const
{
    const ApiServiceV2 client = api();
    const QString path =
        apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("counter-till")});
    const nlohmann::ordered_json answer = co_await client.get(path);
    co_return CounterTill::fromMap(answer);
}

// An unknown phone is a normal result, not an error: unless "found" is true, the task gives none.
// The customer's fields are then read from the same object that holds "found".
QCoro::Task<std::optional<CounterCustomer>> NocListRepository::lookupCustomer(QString dealerId,
                                                                              QString phone) const
{
    const ApiServiceV2 client = api();
    const QString path =
        apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("customer-lookup")});
    nlohmann::ordered_json query = nlohmann::ordered_json::object();
    query["phone"] = phone.toStdString();
    const nlohmann::ordered_json answer = co_await client.get(path, std::move(query));
    if (!json_read::trueOnly(answer, "found"))
        co_return std::nullopt;
    co_return CounterCustomer::fromMap(answer);
}

namespace {

// Loading, uploading and removing a mark share this path, so the three act on the same resource.
QString nocMarkPath(const QString &dealerId, NocMark mark)
{
    return apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("noc-marks"),
                    nocMarkName(mark)});
}

}  // namespace

QCoro::Task<NocList> NocListRepository::fetch(QString dealerId, QString from, QString to) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("noc-list")});
    nlohmann::ordered_json query = {{"from", from.toStdString()}, {"to", to.toStdString()}};
    const nlohmann::ordered_json answer = co_await client.get(path, std::move(query));
    // An answer that is no object throws here, before NocList::fromMap looks for keys in it.
    if (!answer.is_object())
        throw ModelFormatError("noc-list");
    co_return NocList::fromMap(answer);
}

// The server makes the file; its bytes are returned unparsed. The format text and both dates are
// passed on without a check, so the caller must choose valid ones.
QCoro::Task<QByteArray> NocListRepository::exportFile(QString dealerId, NocCalendar calendar,
                                                      QString format, QString from,
                                                      QString to) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath(
        {QStringLiteral("dealers"), dealerId, QStringLiteral("noc-list"), QStringLiteral("export")});
    nlohmann::ordered_json query = {{"from", from.toStdString()},
                                    {"to", to.toStdString()},
                                    {"format", format.toStdString()},
                                    {"calendar", nocCalendarName(calendar).toStdString()}};
    co_return co_await client.getBytes(path, std::move(query));
}

QCoro::Task<QByteArray> NocListRepository::markImage(QString dealerId, NocMark mark) const
{
    const ApiServiceV2 client = api();
    co_return co_await client.getBytes(nocMarkPath(dealerId, mark));
}

// Checks the picture before sending: anything but PNG or JPEG throws an ApiException with status
// 0, and no request is made.
QCoro::Task<void> NocListRepository::uploadMark(QString dealerId, NocMark mark, QByteArray bytes,
                                                QString fileName) const
{
    // The type comes from the bytes, so the file name's ending does not count. It must be found
    // before the bytes are moved into the form below.
    const QByteArray type = MultipartForm::pictureContentType(bytes);
    if (type != "image/png" && type != "image/jpeg")
        throw ApiException(0, QStringLiteral("nocMarkInvalidType"), QString());
    const ApiServiceV2 client = api();
    MultipartForm form(QStringLiteral("file"), std::move(fileName), std::move(bytes), type);
    co_await client.postMultipart(nocMarkPath(dealerId, mark), std::move(form));
}

// Gives no value back: the task finishing without an exception is the only sign that the request
// went through.
QCoro::Task<void> NocListRepository::removeMark(QString dealerId, NocMark mark) const
{
    const ApiServiceV2 client = api();
    co_await client.del(nocMarkPath(dealerId, mark));
}

}  // namespace vorna
