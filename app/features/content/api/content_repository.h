#pragma once

#include "features/content/api/published_content_item.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The published content of the platform, read by type ("faq", "onboard", "safety" …).
// A plain value; every failure reaches the caller.
class ContentRepository final : public ApiRepository<ContentRepository>
{
public:
    ContentRepository() = default;

    // GET "/content/:type": the answer's "items" in the server's order; empty when "items"
    // is missing or not a list. An item that does not read fails the whole list.
    QCoro::Task<std::vector<PublishedContentItem>> forType(QString type) const;
};

}  // namespace vorna
