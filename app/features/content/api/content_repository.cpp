/*
 * Fetches the published items of one type and reads them one by one into models.
 */
#include "content_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

QCoro::Task<std::vector<PublishedContentItem>> ContentRepository::forType(QString type) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("content"), type});
    const ordered_json answer = co_await client.get(path);
    std::vector<PublishedContentItem> items;
    // The pointer looks into answer, which therefore has to outlive the loop.
    const ordered_json *list = json_read::member(answer, "items");
    if (!list || !list->is_array())
        co_return items;
    for (const ordered_json &element : *list)
        items.push_back(PublishedContentItem::fromMap(element));
    co_return items;
}

}  // namespace vorna
