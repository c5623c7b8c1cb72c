#pragma once

#include "features/customers/data/repository/customer_repository.h"

#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// The customer writes as a WriteIntent runs them. The platform takes no key for them: a lost
// answer is read back from the dealer's customers before anything is sent again.

// A new customer: found as a listed customer with the phone.
struct CustomerCreateWrite final
{
    using Value = CustomerModel;

    CustomerRepository repository;
    QString dealerId;
    QString phone;
    QString name;
    QString address;

    QString figures() const;
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<CustomerModel> send(WriteAttempt attempt) const;
    QCoro::Task<std::optional<CustomerModel>> readBack(WriteAttempt attempt) const;
};

// A pin or a change of own prices: found when the listed customer holds every value written.
struct CustomerUpdateWrite final
{
    using Value = CustomerModel;

    CustomerRepository repository;
    QString dealerId;
    QString customerId;
    CustomerRepository::Update update;

    QString figures() const;
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<CustomerModel> send(WriteAttempt attempt) const;
    QCoro::Task<std::optional<CustomerModel>> readBack(WriteAttempt attempt) const;
};

}  // namespace vorna
