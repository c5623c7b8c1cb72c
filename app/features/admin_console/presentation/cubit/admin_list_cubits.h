#pragma once

#include "admin_read_cubit.h"

#include <optional>
#include <vector>

namespace vorna {

// Which merchants have drawn a service area: all of them, or the one of dealerId.
class AdminAreaCubit final : public AdminReadCubit<std::vector<AdminServiceAreaRow>>
{
public:
    explicit AdminAreaCubit(std::optional<QString> dealerId = std::nullopt,
                            AdminOpsRepository repository = {});

    QCoro::Task<void> reload(bool fresh = false) override;

private:
    std::optional<QString> m_dealerId;
};

// Every merchant's stock by brand, or the one merchant's of dealerId.
class AdminStockCubit final : public AdminReadCubit<std::vector<AdminStockRow>>
{
public:
    explicit AdminStockCubit(std::optional<QString> dealerId = std::nullopt,
                             AdminOpsRepository repository = {});

    QCoro::Task<void> reload(bool fresh = false) override;

private:
    std::optional<QString> m_dealerId;
};

}  // namespace vorna
