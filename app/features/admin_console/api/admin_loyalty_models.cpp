/*
 * Turns the loyalty answers of the platform into plain structs. Page readers walk the "items" list
 * and call the row's fromMap for each element, while counts and points go through loyaltyNumber.
 * Nothing is caught here, so one row that cannot be read fails the whole answer instead of being
 * left out.
 */
#include "admin_loyalty_models.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// The one way integers are read in these models: points of 12.9 become 12, an absent key gives the
// fallback, and the text "12" throws.
qint64 loyaltyNumber(const ordered_json &map, const char *key, qint64 fallback)
{
    return json_read::strictNumberAsInteger(map, key, fallback);
}

// A list of objects: none when absent or null; a value that is no list fails.
template <typename Read>
auto loyaltyObjects(const ordered_json &map, const char *key, Read read)
{
    // Checked ahead of json_read::objects so that {"items": 5} throws with the key's name, while
    // an absent or null list passes on and gives no rows.
    const ordered_json *list = json_read::member(map, key);
    if (list && !list->is_null() && !list->is_array())
        throw ModelFormatError(key);
    return json_read::objects(map, key, read);
}

}  // namespace

AdminLoyaltyCustomerRow AdminLoyaltyCustomerRow::fromMap(const ordered_json &map)
{
    return {.userId = json_read::text(map, "userId"),
            .name = json_read::text(map, "name"),
            .phone = json_read::text(map, "phone"),
            .points = loyaltyNumber(map, "points", 0)};
}

AdminLoyaltyCustomersPageModel AdminLoyaltyCustomersPageModel::fromMap(const ordered_json &map)
{
    AdminLoyaltyCustomersPageModel page;
    // More lenient than loyaltyObjects: "items": 5 gives an empty page here but fails a page of
    // grants. The elements are still strict, so [{}, 3] throws at the second one and the first row
    // is lost with it.
    if (const ordered_json *items = json_read::member(map, "items"); items && items->is_array()) {
        for (const ordered_json &item : *items) {
            if (!item.is_object())
                throw ModelFormatError("items");
            page.items.push_back(AdminLoyaltyCustomerRow::fromMap(item));
        }
    }
    // Called for its check alone: the value is dropped, but a limit of the wrong type still
    // throws, so removing the line would accept such answers.
    loyaltyNumber(map, "limit", 0);
    page.page = loyaltyNumber(map, "page", 1);
    page.total = loyaltyNumber(map, "total", 0);
    page.hasMore = json_read::trueOnly(map, "hasMore");
    return page;
}

AdminLoyaltyGrantRow AdminLoyaltyGrantRow::fromMap(const ordered_json &map)
{
    std::optional<QDateTime> createdAt;
    // Absent and null leave the date empty. Anything else is parsed from its text form, and text
    // that is no instant also gives none, so a bad date does not fail the row.
    if (const ordered_json *at = json_read::member(map, "createdAt"); at && !at->is_null())
        createdAt = parseUtcFromApi(json_read::text(map, "createdAt"));
    // Designated initializers must follow the order of the struct's fields, so a field moved there
    // has to move here too. A missing kind becomes "single", for which isBulk() is false.
    return {.id = json_read::optionalText(map, "id"),
            .kind = json_read::textOr(map, "kind", QStringLiteral("single")),
            .target = json_read::optionalText(map, "target"),
            .title = json_read::text(map, "title"),
            .phone = json_read::text(map, "phone"),
            .orderNumber = json_read::text(map, "orderNumber"),
            .points = loyaltyNumber(map, "points", 0),
            .recipientCount = loyaltyNumber(map, "recipientCount", 0),
            .skippedCount = loyaltyNumber(map, "skippedCount", 0),
            .note = json_read::text(map, "note"),
            .grantedBy = json_read::text(map, "grantedBy"),
            .createdAt = std::move(createdAt)};
}

AdminLoyaltyGrantsPageModel AdminLoyaltyGrantsPageModel::fromMap(const ordered_json &map)
{
    return {.items = loyaltyObjects(map, "items", &AdminLoyaltyGrantRow::fromMap),
            .page = loyaltyNumber(map, "page", 1),
            .hasMore = json_read::trueOnly(map, "hasMore")};
}

AdminLoyaltyMerchantRow AdminLoyaltyMerchantRow::fromMap(const ordered_json &map)
{
    return {.dealerId = json_read::text(map, "dealerId"),
            .name = json_read::text(map, "name"),
            .customerCount = loyaltyNumber(map, "customerCount", 0)};
}

AdminLoyaltyMerchantsModel AdminLoyaltyMerchantsModel::fromMap(const ordered_json &map)
{
    // allCustomers is the platform's own figure, not the sum of the rows' customerCount.
    return {.items = loyaltyObjects(map, "items", &AdminLoyaltyMerchantRow::fromMap),
            .allCustomers = loyaltyNumber(map, "allCustomers", 0)};
}

AdminLoyaltyBulkResult AdminLoyaltyBulkResult::fromMap(const ordered_json &map)
{
    return {.applied = loyaltyNumber(map, "applied", 0),
            .skipped = loyaltyNumber(map, "skipped", 0)};
}

}  // namespace vorna
