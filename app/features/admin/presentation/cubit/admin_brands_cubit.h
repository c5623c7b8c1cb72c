#pragma once

#include "admin_catalog_cubit.h"

namespace vorna {

// The brand catalog: the brands, switching one on or off platform-wide, and a new brand.
class AdminBrandsCubit final : public AdminCatalogCubit<AdminBrandRow>
{
public:
    explicit AdminBrandsCubit(AdminCatalogRepository repository = {});

    QCoro::Task<WriteResult<bool>> setActive(QString id, bool active);
    QCoro::Task<WriteResult<bool>> create(QString name, QString nameNe,
                                          std::optional<double> sizeKg);

protected:
    QCoro::Task<std::vector<AdminBrandRow>>
    readRows(AdminCatalogRepository repository) const override;
};

}  // namespace vorna
