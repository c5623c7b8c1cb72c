#pragma once

#include "page_result.h"

#include <QString>

#include <vector>

namespace vorna {

enum class PagedListStatus { initial, loading, loaded, loadingMore, failed };

// A paged list as its holder publishes it. The items stay while a refresh or the next
// page loads and when either fails; a failed first load has none.
template <typename Item, typename Summary = NoPageSummary> struct PagedListState
{
    std::vector<Item> items{};
    PagedListStatus status = PagedListStatus::initial;
    QString errorCode{};  // of the last failure, while failed
    int page = 0;         // the last page loaded, counted from 1; 0 before the first
    bool hasMore = false;
    Summary summary{};  // of the last page read

    bool operator==(const PagedListState &) const = default;
};

}  // namespace vorna
