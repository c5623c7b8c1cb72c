#include "credit_account_model.h"

#include "core/network/json_read.h"

namespace vorna {

namespace {

// A number truncated, none when absent or null; another kind fails the document.
std::optional<qint64> optionalNumber(const nlohmann::ordered_json &map, const char *key)
{
    const nlohmann::ordered_json *value = json_read::member(map, key);
    if (!value || value->is_null())
        return std::nullopt;
    return json_read::strictNumberAsInteger(map, key, 0);
}

std::optional<QDateTime> lenientDate(const nlohmann::ordered_json &map, const char *key)
{
    const std::optional<QString> text = json_read::optionalText(map, key);
    if (!text)
        return std::nullopt;
    QDateTime date = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

}  // namespace

CreditAccountModel CreditAccountModel::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    return {.id = member(map, "id") && !member(map, "id")->is_null() ? text(map, "id")
                                                                     : text(map, "_id"),
            .dealerId = text(map, "dealerId"),
            .contactPhone = text(map, "contactPhone"),
            .name = text(map, "name"),
            .address = text(map, "address"),
            .limitAmount = optionalNumber(map, "limitAmount"),
            .rate = optionalNumber(map, "rate"),
            .balance = strictNumberAsInteger(map, "balance", 0),
            .cylinders = strictNumberAsInteger(map, "cylinders", 0),
            .ageDays = strictNumberAsInteger(map, "ageDays", 0),
            .depositHeld = strictNumberAsInteger(map, "depositHeld", 0),
            .lentOut = strictNumberAsInteger(map, "lentOut", 0),
            .lentSince = lenientDate(map, "lentSince"),
            .dealerName = optionalText(map, "dealerName")};
}

}  // namespace vorna
