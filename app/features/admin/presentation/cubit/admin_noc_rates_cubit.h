#pragma once

#include "admin_catalog_cubit.h"

namespace vorna {

// The NOC rates: every page of them, a new rate and a corrected source reference.
class AdminNocRatesCubit final : public AdminCatalogCubit<AdminNocRateRow>
{
public:
    // The most pages one load reads.
    static constexpr int kMaxPages = 50;

    explicit AdminNocRatesCubit(AdminCatalogRepository repository = {});

    QCoro::Task<WriteResult<bool>> create(QString district, std::optional<QDate> effectiveFrom,
                                          qint64 maxPrice, QString source);
    QCoro::Task<WriteResult<bool>> updateSource(QString id, QString source);

protected:
    QCoro::Task<std::vector<AdminNocRateRow>>
    readRows(AdminCatalogRepository repository) const override;
};

// Every rate, page after page until one comes back short.
QCoro::Task<std::vector<AdminNocRateRow>> allNocRates(AdminCatalogRepository repository);

}  // namespace vorna
