/*
 * Opens a credit account as a write that can be described, sent and looked up again. figures()
 * puts its inputs into one text, send() makes the request, and readBack() searches the dealer's
 * accounts for the phone.
 */
#include "open_credit_account_write.h"

namespace vorna {

namespace {

// The "=" keeps a given empty text ("=") apart from none ("-"), and a given "-" becomes "=-".
QString optionalPart(const std::optional<QString> &text)
{
    return text ? QStringLiteral("=") + *text : QStringLiteral("-");
}

QString optionalPart(const std::optional<qint64> &number)
{
    return number ? QStringLiteral("=") + QString::number(*number) : QStringLiteral("-");
}

}  // namespace

QString OpenCreditAccountWrite::figures() const
{
    return QStringList{QStringLiteral("open"),
                       dealerId,
                       account.phone,
                       optionalPart(account.name),
                       optionalPart(account.address),
                       optionalPart(account.limitAmount),
                       optionalPart(account.rate)}
        .join(QLatin1Char('\n'));
}

QCoro::Task<CreditAccountModel> OpenCreditAccountWrite::send(WriteAttempt) const
{
    const CreditRepository credit = repository;
    const QString dealer = dealerId;
    // Copied before the move, so that account stays whole for figures(), readBack() and another
    // send.
    CreditRepository::NewAccount opened = account;
    co_return co_await credit.openAccount(dealer, std::move(opened));
}

QCoro::Task<std::optional<CreditAccountModel>> OpenCreditAccountWrite::readBack(WriteAttempt) const
{
    const CreditRepository credit = repository.fresh();
    const QString dealer = dealerId;
    const QString phone = account.phone;
    CreditRepository::AccountQuery query{.q = phone, .aging = QStringLiteral("all")};
    const CreditAccountListPage found = co_await credit.dealerAccounts(dealer, std::move(query));
    for (const CreditAccountModel &listed : found.items) {
        // Comparing the end lets a listed number with a prefix match: "00123" is found by "123".
        if (listed.contactPhone.endsWith(phone))
            co_return listed;
    }
    // No match is an empty result, whereas a failed request throws.
    co_return std::nullopt;
}

}  // namespace vorna
