#pragma once

#include "features/admin/api/admin_brand_row.h"
#include "features/admin/data/model/admin_noc_rate_row.h"
#include "features/admin/data/model/admin_tier_rule_row.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>
#include <vector>

namespace vorna {

// The platform's catalog: cylinder brands, loyalty tier rules and NOC rates. Ids go into
// paths as one encoded segment each; every write empties the memory cache, so the reload
// after it reads fresh rows. A row of the wrong shape fails the whole read (ModelFormatError).
class AdminCatalogRepository final : public ApiRepository<AdminCatalogRepository>
{
public:
    AdminCatalogRepository() = default;

    static constexpr int kNocRatePageSize = 100;

    // GET "/admin/brands": an answer that is no list gives no rows.
    QCoro::Task<std::vector<AdminBrandRow>> brands() const;
    QCoro::Task<void> setBrandActive(QString id, bool active) const;
    // sizeKg none goes as JSON null.
    QCoro::Task<void> createBrand(QString name, QString nameNe, std::optional<double> sizeKg) const;

    QCoro::Task<std::vector<AdminTierRuleRow>> tierRules() const;
    QCoro::Task<void> setTierRulePublished(QString id, bool published) const;
    QCoro::Task<void> createTierRule(QString name, QString nameNe, qint64 minPoints,
                                     double earnRate, QString rewardCopy) const;

    // One page of at most kNocRatePageSize rates; page 1 asks with the limit alone.
    QCoro::Task<std::vector<AdminNocRateRow>> nocRates(int page = 1) const;
    // effectiveFrom: the day as midnight in Nepal with its offset; no key without a day.
    QCoro::Task<void> createNocRate(QString district, std::optional<QDate> effectiveFrom,
                                    qint64 maxPrice, QString source) const;
    QCoro::Task<void> updateNocRateSource(QString id, QString source) const;

    // "2026-01-15T00:00:00.000+05:45" for 15 January 2026.
    static QString nepalMidnight(const QDate &day);
};

}  // namespace vorna
