/*
 * Reads and writes a dealer's customers over the API and turns the answers into CustomerModel
 * values. Each call builds its path from the ids, awaits the client and checks the shape of the
 * answer before reading it. Errors are thrown through the returned task, so they appear where the
 * caller awaits it.
 */
#include "customer_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

namespace {

const QString kCustomerDealersSegment = QStringLiteral("dealers");
const QString kCustomersSegment = QStringLiteral("customers");

// Returns the same object it was given, not a copy, so the result is valid only as long as the
// answer is.
const ordered_json &customerAnswerObject(const ordered_json &answer)
{
    if (!answer.is_object())
        throw ModelFormatError("answer");
    return answer;
}

// The body of an update, key by key: "pinned" when given; "gasPrice" null when cleared,
// else when given; "deliveryFee" the same.
ordered_json updateBody(const CustomerRepository::Update &update)
{
    // The tests ask whether a value is given, not what it is: pinned = false is sent as false and
    // a price of 0 as 0. With nothing given the body stays {}.
    ordered_json body = ordered_json::object();
    if (update.pinned)
        body["pinned"] = *update.pinned;
    if (update.clearGasPrice)
        body["gasPrice"] = nullptr;
    else if (update.gasPrice)
        body["gasPrice"] = *update.gasPrice;
    if (update.clearDeliveryFee)
        body["deliveryFee"] = nullptr;
    else if (update.deliveryFee)
        body["deliveryFee"] = *update.deliveryFee;
    return body;
}

}  // namespace

// The texts are taken by value because the coroutine goes on using them after it has suspended,
// when the caller's own may be gone.
QCoro::Task<std::vector<CustomerModel>> CustomerRepository::list(QString dealerId, QString q) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kCustomerDealersSegment, dealerId, kCustomersSegment});
    ordered_json params = ordered_json::object();
    if (!q.isEmpty())
        params["q"] = q.toStdString();
    const ordered_json answer = co_await client.get(path, std::move(params));
    std::vector<CustomerModel> customers;
    const ordered_json *items = json_read::member(answer, "items");
    // An answer without a proper list counts as no customers, not as an error.
    if (!items || !items->is_array())
        co_return customers;
    for (const ordered_json &item : *items) {
        // One bad element fails the whole read; the customers gathered so far are not returned.
        if (!item.is_object())
            throw ModelFormatError("items");
        customers.push_back(CustomerModel::fromMap(item));
    }
    co_return customers;
}

QCoro::Task<CustomerModel> CustomerRepository::create(QString dealerId, QString phone, QString name,
                                                      QString address) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kCustomerDealersSegment, dealerId, kCustomersSegment});
    ordered_json body = {{"phone", phone.toStdString()},
                         {"name", name.toStdString()},
                         {"address", address.toStdString()}};
    const ordered_json answer = co_await client.post(path, std::move(body));
    // The answer is checked first, so a list or a bare value is reported as a format error instead
    // of being read as an empty customer.
    co_return CustomerModel::fromMap(customerAnswerObject(answer));
}

QCoro::Task<CustomerModel> CustomerRepository::update(QString dealerId, QString customerId,
                                                      Update update) const
{
    const ApiServiceV2 client = api();
    const QString path =
        apiPath({kCustomerDealersSegment, dealerId, kCustomersSegment, customerId});
    ordered_json body = updateBody(update);
    const ordered_json answer = co_await client.patch(path, std::move(body));
    co_return CustomerModel::fromMap(customerAnswerObject(answer));
}

}  // namespace vorna
