#pragma once

#include "admin_read_page.h"

#include "features/admin_console/presentation/cubit/admin_list_cubits.h"

#include "core/bloc/subscription.h"

#include <memory>

namespace vorna {

// Every merchant's cylinders by brand, read only: full, empty and not returned yet (a
// danger above ten); a card opens the merchant's business summary.
class AdminStockPage final : public AdminReadPage
{
    Q_OBJECT

public:
    AdminStockPage(std::unique_ptr<AdminStockCubit> cubit, QWidget *parent);
    ~AdminStockPage() override;

    AdminStockCubit &cubit() const { return *m_cubit; }

private:
    void follow();

    std::unique_ptr<AdminStockCubit> m_cubit;
    Subscription m_subscription;
};

}  // namespace vorna
