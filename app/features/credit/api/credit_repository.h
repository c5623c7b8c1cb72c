#pragma once

#include "features/credit/api/credit_account_detail_model.h"
#include "features/credit/api/credit_account_model.h"
#include "features/credit/api/credit_statement_link.h"
#include "features/credit/data/models/credit_account_list_page.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace vorna {

// The credit accounts (khata): the dealer's side under "/dealers/:dealerId/credit-accounts",
// the customer's own under "/me/credit". Holds no state; failures of the client
// (ApiException) and of the readers (ModelFormatError) reach the caller. Ids go into the path
// as one encoded segment each. Writes take their idempotency key from the caller, made once
// per user action, so that a retry of the same action sends the same key.
//
// Arguments that are structs are named locals at the call site (docs/coroutines.md).
class CreditRepository final : public ApiRepository<CreditRepository>
{
public:
    struct AccountQuery
    {
        QString q{};                            // sent when not empty, as it is
        QString aging = QStringLiteral("all");  // sent when not "all"
        int page = 1;
        int limit = 20;
    };
    struct NewAccount
    {
        std::optional<QString> name = {};  // sent when given, an empty text included
        QString phone{};
        std::optional<QString> address = {};
        std::optional<qint64> limitAmount = {};  // null when not given
        std::optional<qint64> rate = {};         // null when not given
    };
    // One brand line of an entry: "brandId" (when given), "qty" and "type" (when given:
    // "full", "half" or "empty").
    struct CylinderLine
    {
        std::optional<QString> brandId = {};
        qint64 qty = 0;
        std::optional<QString> type = {};
    };
    struct Entry
    {
        qint64 amount = 0;
        std::vector<CylinderLine> cylinders{};
        QString idempotencyKey{};
        QString kind{};
        QString direction = QStringLiteral("send");
        std::optional<qint64> deposit = {};
        std::optional<qint64> cashPaid = {};
        QString note{};
        std::optional<QDateTime> occurredAt = {};
    };

    CreditRepository() = default;

    // GET "/me/credit": the caller's own accounts (readMyCreditAccounts).
    QCoro::Task<std::vector<CreditAccountModel>> myAccounts() const;
    // GET "/dealers/:dealerId/credit-accounts" with "q", "aging", "page" and "limit".
    QCoro::Task<CreditAccountListPage> dealerAccounts(QString dealerId, AccountQuery query) const;
    // POST "/dealers/:dealerId/credit-accounts" {"phone", "name", "address", "limitAmount",
    // "rate"}; the account of the answer.
    QCoro::Task<CreditAccountModel> openAccount(QString dealerId, NewAccount account) const;
    // POST "/dealers/:dealerId/credit-accounts/:accountId/transactions" with the entry body;
    // the account under the answer's "account".
    QCoro::Task<CreditAccountModel> addEntry(QString dealerId, QString accountId,
                                             Entry entry) const;

    // GET "/dealers/:dealerId/credit-accounts/:accountId": the account with its ledger.
    QCoro::Task<CreditAccountDetailModel> dealerAccountDetail(QString dealerId,
                                                              QString accountId) const;
    // PATCH "/dealers/:dealerId/credit-accounts/:accountId" {"limitAmount"}: null when
    // clearLimit or no amount is given (pay later off); the account of the answer.
    QCoro::Task<CreditAccountModel> updateAccount(QString dealerId, QString accountId,
                                                  bool clearLimit,
                                                  std::optional<qint64> limitAmount) const;
    // GET "/dealers/:dealerId/credit-accounts/statement" with "q" (when not empty) and
    // "aging" (when not "all").
    QCoro::Task<CreditStatementLink> statementLink(QString dealerId, QString q,
                                                   QString aging = QStringLiteral("all")) const;
    // The statement behind a link, as text (CSV). The token goes only to the API's host.
    QCoro::Task<QString> fetchStatementCsv(QString url) const;

    // GET "/me/credit/:accountId": one of the customer's accounts with its ledger.
    QCoro::Task<CreditAccountDetailModel> myAccountDetail(QString accountId) const;
    // POST "/me/credit/:accountId/dispute" {"note", "idempotencyKey"}.
    QCoro::Task<void> raiseDispute(QString accountId, QString idempotencyKey, QString note) const;
    // POST "/me/credit/:accountId/settle-intent" {"amount"}.
    QCoro::Task<void> settleIntent(QString accountId, qint64 amount) const;

    // The key of a write made at instant: UTC ISO 8601 with milliseconds and "Z", then
    // separator, then the account's id ("…Z-lend-a1" for a counter lend).
    static QString idempotencyKey(const QDateTime &instant, const QString &separator,
                                  const QString &accountId);
};

}  // namespace vorna
