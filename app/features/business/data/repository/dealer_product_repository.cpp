/*
 * Reads and changes a dealer's products over HTTP. Both the listing and the creation use the path
 * from productsPath, and the two writes pass their answer through productOf, which demands one
 * JSON object. Each method takes its arguments by value and keeps its client as a local, so they
 * live in the coroutine's frame while the answer is awaited.
 */
#include "dealer_product_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace vorna {

namespace {

QString productsPath(const QString &dealerId)
{
    return apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("products")});
}

DealerProductModel productOf(const nlohmann::ordered_json &answer)
{
    if (!answer.is_object())
        throw ModelFormatError("answer");
    return DealerProductModel::fromMap(answer);
}

}  // namespace

QCoro::Task<std::vector<DealerProductModel>> DealerProductRepository::list(QString dealerId) const
{
    const ApiServiceV2 client = api();
    const nlohmann::ordered_json answer = co_await client.get(productsPath(dealerId));
    co_return json_read::objects(answer, "products", [](const nlohmann::ordered_json &item) {
        return DealerProductModel::fromMap(item);
    });
}

QCoro::Task<DealerProductModel> DealerProductRepository::create(QString dealerId,
                                                                NewItem item) const
{
    const ApiServiceV2 client = api();
    nlohmann::ordered_json price = item.price;
    // A whole price is sent as a JSON integer: 1500.0 goes out as 1500, while 1450.5 stays a
    // double. The bound lies below 2^53, so the cast to qint64 is exact; NaN fails the first test
    // and infinity the second, and neither is cast.
    if (std::trunc(item.price) == item.price && std::abs(item.price) < 9.0e15)
        price = qint64(item.price);
    nlohmann::ordered_json body = {{"name", item.name.toStdString()},
                                   {"category", item.category.toStdString()},
                                   {"price", std::move(price)},
                                   {"stock", item.stock}};
    const nlohmann::ordered_json answer =
        co_await client.post(productsPath(dealerId), std::move(body));
    co_return productOf(answer);
}

QCoro::Task<DealerProductModel> DealerProductRepository::updateOnSale(QString dealerId,
                                                                      QString productId,
                                                                      bool onSale) const
{
    const ApiServiceV2 client = api();
    // The body names the one field to change, so the product's name, price and stock are not sent.
    nlohmann::ordered_json body = {{"isOnSale", onSale}};
    const QString path = apiPath({QStringLiteral("dealers"), dealerId,
                                  QStringLiteral("products"), productId});
    const nlohmann::ordered_json answer = co_await client.patch(path, std::move(body));
    co_return productOf(answer);
}

}  // namespace vorna
