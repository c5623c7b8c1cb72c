#pragma once

#include "features/credit/api/credit_repository.h"

#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// Opening a dealer's credit account for a phone, as a WriteIntent runs it. The platform takes
// no key for it: a lost answer is read back from the dealer's accounts, where an account for
// the phone means it was opened.
struct OpenCreditAccountWrite final
{
    using Value = CreditAccountModel;

    CreditRepository repository;
    QString dealerId;
    CreditRepository::NewAccount account;

    QString figures() const;
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<CreditAccountModel> send(WriteAttempt attempt) const;
    QCoro::Task<std::optional<CreditAccountModel>> readBack(WriteAttempt attempt) const;
};

}  // namespace vorna
