#pragma once

#include "features/admin_content/data/model/admin_ad.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>
#include <QByteArray>

#include <vector>

namespace vorna {

// The advertisements of "/admin/ads": the first 50 listed, a banner upload, pause or resume,
// and a new advertisement.
class AdminAdsRepository final : public ApiRepository<AdminAdsRepository>
{
public:
    static constexpr int kListLimit = 50;

    AdminAdsRepository() = default;

    QCoro::Task<std::vector<AdminAdModel>> list() const;
    // A banner as a JPEG in the one part "file" under fileName ("banner.jpg" when empty);
    // the address the server gives it. An answer without a text "url" throws
    // ModelFormatError.
    QCoro::Task<QString> uploadImage(QString fileName, QByteArray jpeg) const;
    QCoro::Task<void> setActive(QString id, bool active) const;
    QCoro::Task<void> create(AdminAdDraft draft) const;
};

}  // namespace vorna
