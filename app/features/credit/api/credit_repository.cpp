/*
 * Turns credit operations into HTTP requests and their answers into models, or into text for the
 * CSV statement. The request methods share one path: take a client from api(), build the address,
 * fill a query or body, await the call, then hand the answer to a reader. Answers that have to be
 * an object pass creditAnswerObject first, so that another JSON type fails as ModelFormatError.
 * Parameters are taken by value and intermediate results are named locals, because both must
 * outlive the suspension at co_await.
 */
#include "credit_repository.h"

#include "features/credit/api/my_credit_accounts.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"
#include "core/utils/clock.h"

#include <QUrl>

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

namespace {

const QString kDealersSegment = QStringLiteral("dealers");
const QString kAccountsSegment = QStringLiteral("credit-accounts");
const QString kMeSegment = QStringLiteral("me");
const QString kMyCreditSegment = QStringLiteral("credit");

// An absent value becomes JSON null, so the key is still sent; a given 0 stays 0.
ordered_json numberOrNull(const std::optional<qint64> &value)
{
    return value ? ordered_json(*value) : ordered_json();
}

// Hands back the reference it was given, so the result is valid only as long as the caller's
// answer; the callers keep that in a local.
const ordered_json &creditAnswerObject(const ordered_json &answer)
{
    if (!answer.is_object())
        throw ModelFormatError("answer");
    return answer;
}

}  // namespace

// The same instant, separator and account always give the same key, whatever time zone the instant
// is in: 12:00 at UTC+05:00 is written as 07:00:00.000Z. The "Z" is added by hand because the
// format holds no zone.
QString CreditRepository::idempotencyKey(const QDateTime &instant, const QString &separator,
                                         const QString &accountId)
{
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z' + separator +
           accountId;
}

QCoro::Task<std::vector<CreditAccountModel>> CreditRepository::myAccounts() const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kMeSegment, kMyCreditSegment});
    const ordered_json answer = co_await client.get(path);
    // There is no object check here, since readMyCreditAccounts takes an answer without a list as
    // no accounts.
    co_return readMyCreditAccounts(answer);
}

QCoro::Task<CreditAccountListPage> CreditRepository::dealerAccounts(QString dealerId,
                                                                    AccountQuery query) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kDealersSegment, dealerId, kAccountsSegment});
    ordered_json params = ordered_json::object();
    if (!query.q.isEmpty())
        params["q"] = query.q.toStdString();
    if (query.aging != QLatin1String("all"))
        params["aging"] = query.aging.toStdString();
    // Unlike the two filters, page and limit are sent even at their defaults. Their range is not
    // checked here.
    params["page"] = query.page;
    params["limit"] = query.limit;
    const ordered_json answer = co_await client.get(path, std::move(params));
    co_return CreditAccountListPage::fromMap(creditAnswerObject(answer));
}

QCoro::Task<CreditAccountModel> CreditRepository::openAccount(QString dealerId,
                                                              NewAccount account) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kDealersSegment, dealerId, kAccountsSegment});
    // The double braces matter: nlohmann turns a list of pairs that start with a text into an
    // object.
    ordered_json body = {{"phone", account.phone.toStdString()}};
    if (account.name)
        body["name"] = account.name->toStdString();
    if (account.address)
        body["address"] = account.address->toStdString();
    // These two keys are in the body even without a value, while an absent name or address leaves
    // its key out. With only a phone and a limit of 5000 the body is the phone, "limitAmount" 5000
    // and "rate" null.
    body["limitAmount"] = numberOrNull(account.limitAmount);
    body["rate"] = numberOrNull(account.rate);
    const ordered_json answer = co_await client.post(path, std::move(body));
    co_return CreditAccountModel::fromMap(creditAnswerObject(answer));
}

QCoro::Task<CreditAccountModel> CreditRepository::addEntry(QString dealerId, QString accountId,
                                                           Entry entry) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath(
        {kDealersSegment, dealerId, kAccountsSegment, accountId, QStringLiteral("transactions")});
    ordered_json body = {{"kind", entry.kind.toStdString()},
                         {"direction", entry.direction.toStdString()},
                         {"amount", entry.amount}};
    // Presence decides and not the amount, so a given deposit of 0 is sent as 0. The same holds
    // for cashPaid.
    if (entry.deposit)
        body["deposit"] = *entry.deposit;
    if (entry.cashPaid)
        body["cashPaid"] = *entry.cashPaid;
    // Starting from an array makes an entry without cylinders send [] and not null.
    ordered_json cylinders = ordered_json::array();
    for (const CylinderLine &line : entry.cylinders) {
        ordered_json json = ordered_json::object();
        if (line.brandId)
            json["brandId"] = line.brandId->toStdString();
        json["qty"] = line.qty;
        if (line.type)
            json["type"] = line.type->toStdString();
        cylinders.push_back(std::move(json));
    }
    body["cylinders"] = std::move(cylinders);
    body["note"] = entry.note.toStdString();
    body["idempotencyKey"] = entry.idempotencyKey.toStdString();
    // Converted to UTC first, so the text ends in "Z" and does not depend on the device's zone.
    // Without a time the key is left out.
    if (entry.occurredAt)
        body["occurredAt"] = entry.occurredAt->toUTC().toString(Qt::ISODateWithMs).toStdString();
    const ordered_json answer = co_await client.post(path, std::move(body));
    // The pointer leads into answer, which therefore has to stay alive until fromMap has read the
    // account. Here the account is nested, whereas openAccount and updateAccount read the answer
    // itself as the account.
    const ordered_json *account = json_read::member(creditAnswerObject(answer), "account");
    if (!account || !account->is_object())
        throw ModelFormatError("account");
    co_return CreditAccountModel::fromMap(*account);
}

QCoro::Task<CreditAccountDetailModel> CreditRepository::dealerAccountDetail(QString dealerId,
                                                                            QString accountId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kDealersSegment, dealerId, kAccountsSegment, accountId});
    const ordered_json answer = co_await client.get(path);
    co_return CreditAccountDetailModel::fromMap(creditAnswerObject(answer));
}

QCoro::Task<CreditAccountModel>
CreditRepository::updateAccount(QString dealerId, QString accountId, bool clearLimit,
                                std::optional<qint64> limitAmount) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kDealersSegment, dealerId, kAccountsSegment, accountId});
    ordered_json body = ordered_json::object();
    // clearLimit wins over an amount: true with 5000 sends null, false with 5000 sends 5000, and
    // false without an amount sends null too. The key is in the body each time, so this call
    // cannot mean "leave the limit as it is".
    body["limitAmount"] = clearLimit ? ordered_json() : numberOrNull(limitAmount);
    const ordered_json answer = co_await client.patch(path, std::move(body));
    co_return CreditAccountModel::fromMap(creditAnswerObject(answer));
}

QCoro::Task<CreditStatementLink> CreditRepository::statementLink(QString dealerId, QString q,
                                                                 QString aging) const
{
    const ApiServiceV2 client = api();
    const QString path =
        apiPath({kDealersSegment, dealerId, kAccountsSegment, QStringLiteral("statement")});
    ordered_json params = ordered_json::object();
    if (!q.isEmpty())
        params["q"] = q.toStdString();
    if (aging != QLatin1String("all"))
        params["aging"] = aging.toStdString();
    const ordered_json answer = co_await client.get(path, std::move(params));
    // The clock is read once the answer is here, so a link without a readable expiry is dated at
    // its arrival and not at the request. The answer skips creditAnswerObject because this reader
    // is meant never to fail.
    co_return CreditStatementLink::fromMap(answer, Clock::current().now());
}

QCoro::Task<QString> CreditRepository::fetchStatementCsv(QString url) const
{
    const ApiServiceV2 client = api();
    // The link's url is used as it stands, without apiPath, as it comes from the server and not
    // from ids.
    const QUrl link(url);
    const QByteArray body = co_await client.getBytesAt(link);
    // Bytes that are not valid UTF-8 do not raise an error; they only come out altered in the
    // text.
    co_return QString::fromUtf8(body);
}

QCoro::Task<CreditAccountDetailModel> CreditRepository::myAccountDetail(QString accountId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kMeSegment, kMyCreditSegment, accountId});
    const ordered_json answer = co_await client.get(path);
    // The customer's view is read by the same model as the dealer's, so a change to that reader
    // affects both sides.
    co_return CreditAccountDetailModel::fromMap(creditAnswerObject(answer));
}

QCoro::Task<void> CreditRepository::raiseDispute(QString accountId, QString idempotencyKey,
                                                 QString note) const
{
    const ApiServiceV2 client = api();
    const QString path =
        apiPath({kMeSegment, kMyCreditSegment, accountId, QStringLiteral("dispute")});
    ordered_json body = {{"note", note.toStdString()},
                         {"idempotencyKey", idempotencyKey.toStdString()}};
    // The answer is not read: a task that ends without an exception is the only sign of success.
    // settleIntent works the same way.
    co_await client.post(path, std::move(body));
}

QCoro::Task<void> CreditRepository::settleIntent(QString accountId, qint64 amount) const
{
    const ApiServiceV2 client = api();
    const QString path =
        apiPath({kMeSegment, kMyCreditSegment, accountId, QStringLiteral("settle-intent")});
    ordered_json body = {{"amount", amount}};
    co_await client.post(path, std::move(body));
}

}  // namespace vorna
