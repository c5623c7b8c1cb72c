/*
 * Reads the merchants' list: a page, its rows and each row's owner. AdminDealerListPage::fromMap
 * passes every element to AdminDealerRow::fromMap, which in turn leaves the owner and readiness to
 * their own readers, giving them a null when the key is missing.
 */
#include "admin_dealer_row.h"

#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

std::optional<AdminDealerOwner> AdminDealerOwner::fromMap(const ordered_json &value)
{
    if (!value.is_object())
        return std::nullopt;
    AdminDealerOwner owner{.phone = json_read::text(value, "phone"),
                           .name = json_read::text(value, "name")};
    // A name without a phone is dropped too, which keeps the rule that an existing owner has a
    // phone.
    if (owner.phone.isEmpty())
        return std::nullopt;
    return owner;
}

AdminDealerRow AdminDealerRow::fromMap(const ordered_json &map)
{
    static const ordered_json null;
    const ordered_json *area = json_read::member(map, "serviceArea");
    const ordered_json *owner = json_read::member(map, "owner");
    const ordered_json *readiness = json_read::member(map, "readiness");
    AdminDealerRow row;
    row.id = json_read::optionalText(map, "_id").value_or(json_read::text(map, "id"));
    row.code = json_read::text(map, "code");
    row.displayName = json_read::text(map, "displayName");
    row.status = json_read::textOr(map, "status", QStringLiteral("draft"));
    // The shape is not looked at: an empty object counts as an area here, though
    // ringFromServiceArea finds no ring in it.
    row.hasServiceArea = area && !area->is_null();
    row.owner = AdminDealerOwner::fromMap(owner ? *owner : null);
    row.readiness = DealerReadiness::fromMap(readiness ? *readiness : null);
    return row;
}

AdminDealerListPage AdminDealerListPage::fromMap(const ordered_json &map)
{
    AdminDealerListPage page;
    const ordered_json *items = json_read::member(map, "items");
    if (items && items->is_array()) {
        for (const ordered_json &item : *items) {
            // One bad element discards the whole page, including the rows already read.
            if (!item.is_object())
                throw ModelFormatError("items");
            page.items.push_back(AdminDealerRow::fromMap(item));
        }
    }
    // The page number as the answer states it, not the one that was asked for.
    page.page = json_read::strictNumberAsInteger(map, "page", 1);
    page.hasMore = json_read::trueOnly(map, "hasMore");
    return page;
}

}  // namespace vorna
