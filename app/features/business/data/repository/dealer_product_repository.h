#pragma once

#include "features/business/data/models/dealer_product_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The dealer's other items, under "/dealers/:dealerId/products". Catches nothing; the writes
// empty the client's memory cache, so the next list is fresh.
class DealerProductRepository final : public ApiRepository<DealerProductRepository>
{
public:
    struct NewItem
    {
        QString name{};
        QString category{};
        double price = 0;
        qint64 stock = 0;
    };

    DealerProductRepository() = default;

    // The answer's "products"; none when it is missing or not a list.
    QCoro::Task<std::vector<DealerProductModel>> list(QString dealerId) const;
    // POST {"name", "category", "price", "stock"}.
    QCoro::Task<DealerProductModel> create(QString dealerId, NewItem item) const;
    // PATCH "/dealers/:dealerId/products/:productId" {"isOnSale"}.
    QCoro::Task<DealerProductModel> updateOnSale(QString dealerId, QString productId,
                                                 bool onSale) const;
};

}  // namespace vorna
