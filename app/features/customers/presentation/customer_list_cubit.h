#pragma once

#include "customer_list_state.h"

#include "features/credit/api/credit_repository.h"
#include "features/customers/data/repository/customer_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <map>

namespace vorna {

// The dealer's customers for a server search, with the writes the All customers tab starts.
// The latest load wins: an answer to a load that a newer one replaced is dropped. Every write
// runs through an intent of its own per customer and action, which stays busy until the list
// has been read again after it, so a second press meanwhile sends nothing; a written change
// reloads the list with the last search, and a failed one leaves the list as it is.
class CustomerListCubit final : public Cubit<CustomerListState>
{
public:
    explicit CustomerListCubit(QString dealerId, CustomerRepository customers = {},
                               CreditRepository credit = {});

    const QString &dealerId() const { return m_dealerId; }
    // The trimmed search of the latest load.
    const QString &query() const { return m_query; }

    // Loading, then the customers for q (trimmed; blank: no search) or the error's code.
    void load(const QString &q = {}) { launch(reload(q)); }
    QCoro::Task<void> reload(QString q);
    // As reload, past the memory cache (pull to refresh).
    QCoro::Task<void> pull(QString q);
    // Reads again with the last search.
    QCoro::Task<void> refresh();

    QCoro::Task<CustomerWriteOutcome> create(QString phone, QString name, QString address);
    QCoro::Task<CustomerWriteOutcome> togglePin(CustomerModel customer);
    // The customer's own prices: a cleared price goes back to the dealer's usual one.
    QCoro::Task<CustomerWriteOutcome> setPricing(CustomerModel customer,
                                                 std::optional<qint64> gasPrice, bool clearGasPrice,
                                                 std::optional<qint64> deliveryFee,
                                                 bool clearDeliveryFee);
    // Opens a credit account for the customer, without a limit or a rate.
    QCoro::Task<CustomerWriteOutcome> markAsReseller(CustomerModel customer);

    // Whether the action key ("pin:", "pricing:", "reseller:" and the customer's id, or
    // "create") is on its way.
    bool isBusy(const QString &key) const { return m_busy.contains(key); }

private:
    QCoro::Task<void> read(QString q, bool fresh);
    template <typename Write> QCoro::Task<CustomerWriteOutcome> runWrite(QString key, Write write);

    QString m_dealerId;
    CustomerRepository m_customers;
    CreditRepository m_credit;
    QString m_query;
    quint64 m_generation = 0;
    std::map<QString, WriteIntent> m_intents;
    QSet<QString> m_busy;
};

}  // namespace vorna
