#pragma once

#include "features/business/data/repository/dealer_product_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <map>
#include <optional>
#include <vector>

namespace vorna {

struct ProductsState final
{
    bool loading = true;
    std::optional<QString> errorCode{};
    std::vector<DealerProductModel> items{};
    // The items whose switch is being sent.
    std::vector<QString> switching{};

    bool operator==(const ProductsState &) const = default;
};

// The dealer's other items. A switch shows at once, one request per item at a time; a
// failed one puts back only that item's flag, as the list stands then.
class ProductsCubit final : public Cubit<ProductsState>
{
public:
    explicit ProductsCubit(QString dealerId, DealerProductRepository repository = {});

    const QString &dealerId() const { return m_dealerId; }
    // fresh: skips the memory cache (pull to refresh). A failure keeps the items.
    QCoro::Task<void> load(bool fresh = false);
    // False when the platform did not take it (the page says so).
    QCoro::Task<bool> toggleOnSale(QString productId);
    // A new item; true once the platform has it.
    QCoro::Task<WriteResult<DealerProductModel>> create(DealerProductRepository::NewItem item);

private:
    void update(const std::function<void(ProductsState &)> &change);

    QString m_dealerId;
    DealerProductRepository m_repository;
    std::map<QString, WriteIntent> m_switches;
    WriteIntent m_create;
};

}  // namespace vorna
