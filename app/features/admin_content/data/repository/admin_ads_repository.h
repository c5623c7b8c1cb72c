#pragma once

#include "features/admin_content/data/model/admin_ad.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The advertisements of "/admin/ads": the first 50 listed, a banner upload, pause or resume,
// and a new advertisement.
class AdminAdsRepository final : public ApiRepository<AdminAdsRepository>
{
public:
    static constexpr int kListLimit = 50;
    // A banner wider than this is scaled down before it is sent.
    static constexpr int kMaxBannerWidth = 2400;

    AdminAdsRepository() = default;

    QCoro::Task<std::vector<AdminAdModel>> list() const;
    // The picture at filePath, at most kMaxBannerWidth wide, as a JPEG of quality 90 in the
    // part "file"; the address the server gives it. A file that is no picture throws
    // ApiException "imageUnreadable"; an answer without a text "url" throws ModelFormatError.
    QCoro::Task<QString> uploadImage(QString filePath) const;
    QCoro::Task<void> setActive(QString id, bool active) const;
    QCoro::Task<void> create(AdminAdDraft draft) const;
};

}  // namespace vorna
