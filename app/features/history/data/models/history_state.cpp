/*
 * Turns the history state into JSON for storage and back, and builds the new lists when a page
 * arrives. A success is stored flat: the model's map carries the paging keys beside its own, so
 * both are read from the same object. The tab lookups choose a field by status word, and
 * mergeHistoryPage does the same through the model's listOf, so the page, flag and list of one
 * word belong to the same tab.
 */
#include "history_state.h"

#include "core/network/json_read.h"
#include "core/utils/clock.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

constexpr int kPlaceholderCount = 15;

int storedPage(const nlohmann::ordered_json &json, const char *key)
{
    return int(json_read::strictInteger(json, key, 1));
}

}  // namespace

int &HistorySuccess::pageOf(const QString &status)
{
    if (status == legacy_status::kOngoing)
        return ongoingPage;
    if (status == legacy_status::kCompleted)
        return completedPage;
    return cancalledPage;
}

int HistorySuccess::pageOf(const QString &status) const
{
    // The non-const lookup only picks a field and changes nothing, so the cast keeps a single
    // mapping of words to tabs; a write added there would reach const callers.
    return const_cast<HistorySuccess *>(this)->pageOf(status);
}

bool &HistorySuccess::hasMoreOf(const QString &status)
{
    if (status == legacy_status::kOngoing)
        return ongoingHasMore;
    if (status == legacy_status::kCompleted)
        return completedHasMore;
    return cancalledHasMore;
}

bool HistorySuccess::hasMoreOf(const QString &status) const
{
    return const_cast<HistorySuccess *>(this)->hasMoreOf(status);
}

std::optional<HistoryState> HistoryState::fromJson(const nlohmann::ordered_json &json)
{
    // loadingMore has no key and keeps its default of false, since a read under way does not carry
    // over into a restored state.
    HistorySuccess success;
    success.model = RequestedCylinderModel::fromMap(json);
    success.ongoingPage = storedPage(json, "ongoingPage");
    success.ongoingHasMore = json_read::strictFlag(json, "ongoingHasMore", false);
    success.completedPage = storedPage(json, "completedPage");
    success.completedHasMore = json_read::strictFlag(json, "completedHasMore", false);
    success.cancalledPage = storedPage(json, "cancalledPage");
    success.cancalledHasMore = json_read::strictFlag(json, "cancalledHasMore", false);
    return HistoryState(std::move(success));
}

nlohmann::ordered_json HistoryState::toJson() const
{
    const HistorySuccess *success = as<HistorySuccess>();
    if (!success)
        return nullptr;
    nlohmann::ordered_json json = success->model.toMap();
    json["ongoingPage"] = success->ongoingPage;
    json["ongoingHasMore"] = success->ongoingHasMore;
    json["completedPage"] = success->completedPage;
    json["completedHasMore"] = success->completedHasMore;
    json["cancalledPage"] = success->cancalledPage;
    json["cancalledHasMore"] = success->cancalledHasMore;
    return json;
}

std::vector<Order> historyPlaceholders()
{
    Order order;
    order.requestStatus = legacy_status::kOrdered;
    order.id = QStringLiteral("64f1a2b3c4d5e6f7a8b9c0d1");
    order.ticketId = QStringLiteral("6763143");
    order.phoneNumber = QStringLiteral("9800000001");
    order.business = QStringLiteral("9800000002");
    order.deliveryDate = QStringLiteral("2081-01-10");
    order.deliveryTime = QStringLiteral("12:00pm - 02:00pm");
    order.deliveryLocation = QStringLiteral("Putalisadak, Kathmandu, Bagmati, Nepal");
    order.deliveryLocationRaw = QStringLiteral("27.7041,85.3213");
    order.cylinderStatus = QStringLiteral("Full");
    order.totalAmount = QStringLiteral("3890");
    order.cylinderQty = QStringLiteral("1");
    order.date = Clock::current().now();
    // All entries are copies of one order, id included, so the id cannot tell two placeholders
    // apart.
    return std::vector<Order>(kPlaceholderCount, order);
}

RequestedCylinderModel mergeHistoryPage(const HistoryPageResult &page, const QString &status,
                                        const RequestedCylinderModel *base, bool append)
{
    // Works on a copy, so base stays untouched and a caller may assign the result to the very
    // model it passed in, as HistoryTabsCubit::readMore does.
    RequestedCylinderModel merged = base ? *base : RequestedCylinderModel{};
    std::vector<Order> &list = merged.listOf(status);
    if (append)
        list.insert(list.end(), page.items.begin(), page.items.end());
    else
        list = page.items;
    // Each page brings the totals of all three tabs, so a tab that was not read gets a new total
    // too; a total can therefore exceed the size of its loaded list.
    merged.ongoingLength = page.ongoingLength;
    merged.completedLength = page.completedLength;
    merged.cancalledLength = page.cancalledLength;
    return merged;
}

}  // namespace vorna
