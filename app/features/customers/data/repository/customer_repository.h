#pragma once

#include "features/customers/data/models/customer_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace vorna {

// The dealer's customers under "/dealers/:dealerId/customers". Holds no state; the client's
// errors (ApiException) and the readers' (ModelFormatError) reach the caller. Ids go into the
// path as one encoded segment each.
class CustomerRepository final : public ApiRepository<CustomerRepository>
{
public:
    // What an update writes; a key left out stays as it is on the server.
    struct Update
    {
        std::optional<bool> pinned = {};
        std::optional<qint64> gasPrice = {};
        bool clearGasPrice = false;  // "gasPrice": null, whatever gasPrice says
        std::optional<qint64> deliveryFee = {};
        bool clearDeliveryFee = false;
    };

    CustomerRepository() = default;

    // GET "/dealers/:dealerId/customers" with "q" when q is not empty: the "items", in the
    // server's order (none when "items" is no list; an element that is no object fails).
    QCoro::Task<std::vector<CustomerModel>> list(QString dealerId, QString q) const;
    // POST "/dealers/:dealerId/customers" {"phone", "name", "address"}, "" included.
    QCoro::Task<CustomerModel> create(QString dealerId, QString phone, QString name,
                                      QString address) const;
    // PATCH "/dealers/:dealerId/customers/:customerId" with the keys update writes ({} for
    // none).
    QCoro::Task<CustomerModel> update(QString dealerId, QString customerId, Update update) const;
};

}  // namespace vorna
