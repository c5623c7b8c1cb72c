#pragma once

#include "admin_read_page.h"

#include "features/admin_console/presentation/cubit/admin_list_cubits.h"

#include "core/bloc/subscription.h"

#include <memory>

namespace vorna {

// The merchants and whether each has drawn its service area; a row opens the merchant's
// business summary.
class AdminAreaPage final : public AdminReadPage
{
    Q_OBJECT

public:
    AdminAreaPage(std::unique_ptr<AdminAreaCubit> cubit, QWidget *parent);
    ~AdminAreaPage() override;

    AdminAreaCubit &cubit() const { return *m_cubit; }

private:
    void follow();

    std::unique_ptr<AdminAreaCubit> m_cubit;
    Subscription m_subscription;
};

}  // namespace vorna
