/*
 * Turns the server's JSON about a dealer into plain values, and derives changed copies and the
 * customer-facing summary from them. Strictness varies by part: the nested sections, flags and
 * prices refuse a wrong kind, while a shortage notice or checklist that is not an object is passed
 * over. The checklist's counts are computed from its steps on each call, so they cannot drift from
 * the list.
 */
#include "dealer_profile_model.h"

#include "core/network/json_read.h"

#include <algorithm>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// An object, or empty for null or absent; anything else fails.
const ordered_json &dealerSection(const ordered_json &map, const char *key)
{
    // Static because the function returns a reference: a local object would be gone on return. In
    // the other case the reference points into map, which must outlive its use.
    static const ordered_json empty = ordered_json::object();
    const ordered_json *value = json_read::member(map, key);
    if (!value || value->is_null())
        return empty;
    // For example, "address": [] throws with the key "address", whereas "address": null reads as
    // an empty section.
    if (!value->is_object())
        throw ModelFormatError(key);
    return *value;
}

}  // namespace

ShortageNoticeModel ShortageNoticeModel::fromMap(const ordered_json &map)
{
    return {.on = json_read::trueOnly(map, "on"),
            .reason = json_read::optionalText(map, "reason"),
            .customText = json_read::text(map, "customText")};
}

ShortageNoticeModel ShortageNoticeModel::copyWith(QString text, std::optional<bool> newOn,
                                                  std::optional<QString> newReason,
                                                  bool clearReason) const
{
    // The two optional arguments differ when left out: on keeps its value, but the reason is
    // dropped. With on true and a reason set, copyWith("late") gives on true, the text "late" and
    // no reason, so a caller that wants to keep the reason passes it again.
    return {.on = newOn.value_or(on),
            .reason = clearReason ? std::nullopt : std::move(newReason),
            .customText = std::move(text)};
}

std::optional<DealerReadiness> DealerReadiness::fromMap(const ordered_json &value)
{
    if (!value.is_object())
        return std::nullopt;
    DealerReadiness readiness{.ready = json_read::trueOnly(value, "ready")};
    for (ReadinessStep &step : json_read::objects(value, "steps", [](const ordered_json &item) {
             // Only the exact text "merchant" assigns the step to the dealer; another value leaves
             // it with the platform.
             return ReadinessStep{.key = json_read::text(item, "key"),
                                  .byMerchant = json_read::text(item, "by") == u"merchant",
                                  .done = json_read::trueOnly(item, "done")};
         })) {
        // A step without a key is dropped, so it counts neither in steps.size() nor in
        // doneCount().
        if (!step.key.isEmpty())
            readiness.steps.push_back(std::move(step));
    }
    return readiness;
}

int DealerReadiness::doneCount() const
{
    // Counts finished steps of both sides, the dealer's and the platform's: done, open, done gives
    // 2. The ready flag comes from the server and is not derived from this count.
    return int(std::count_if(steps.begin(), steps.end(),
                             [](const ReadinessStep &step) { return step.done; }));
}

bool DealerReadiness::merchantHasWork() const
{
    // An open platform step does not count, so the answer can be false while the checklist is
    // unfinished. It is also false for an empty list.
    return std::any_of(steps.begin(), steps.end(),
                       [](const ReadinessStep &step) { return step.byMerchant && !step.done; });
}

DealerProfileModel DealerProfileModel::fromMap(const ordered_json &map)
{
    // The three sections are resolved before any field is read, so a malformed one throws first.
    // An absent section becomes an empty object, and its fields then take the defaults given
    // below.
    const ordered_json &address = dealerSection(map, "address");
    const ordered_json &offering = dealerSection(map, "offering");
    const ordered_json &operational = dealerSection(map, "operational");
    DealerProfileModel model;
    model.id = json_read::text(map, "_id");
    model.displayName = json_read::text(map, "displayName");
    model.description = json_read::text(map, "description");
    model.contactPhone = json_read::text(map, "contactPhone");
    model.email = json_read::text(map, "email");
    model.website = json_read::text(map, "website");
    model.addressText = json_read::text(address, "text");
    model.logoUrl = json_read::optionalText(map, "logoUrl");
    model.inHouseRules = json_read::text(map, "inHouseRules");
    model.sellsFullCylinder = json_read::strictFlag(offering, "sellsFullCylinder", false);
    model.sellsHalfCylinder = json_read::strictFlag(offering, "sellsHalfCylinder", false);
    model.newCylinderPrice = json_read::strictNumber(offering, "newCylinderPrice", 0);
    model.refillPrice = json_read::strictNumber(offering, "refillPrice", 0);
    model.nocPriceLimit = json_read::strictNumber(offering, "nocPriceLimit", 0);
    model.halfCylinderPrice = json_read::strictNumber(offering, "halfCylinderPrice", 0);
    model.refillDiscount = json_read::strictNumber(offering, "refillDiscount", 0);
    model.deliveryCharge = json_read::strictNumber(offering, "deliveryCharge", 0);
    // The one flag here that defaults to true: a record without the switch counts as accepting
    // orders.
    model.acceptingOrders = json_read::strictFlag(operational, "acceptingOrders", true);
    const ordered_json *notice = json_read::member(operational, "shortageNotice");
    // Without an object here the notice keeps its defaults: off, no reason and an empty text.
    if (notice && notice->is_object())
        model.shortageNotice = ShortageNoticeModel::fromMap(*notice);
    model.status = json_read::textOr(map, "status", QStringLiteral("active"));
    // A null value needs no check of its own, since DealerReadiness::fromMap() gives none for
    // whatever is not an object.
    if (const ordered_json *readiness = json_read::member(map, "readiness"))
        model.readiness = DealerReadiness::fromMap(*readiness);
    return model;
}

DealerProfileModel DealerProfileModel::copyWith(ShortageNoticeModel notice) const
{
    DealerProfileModel copy = *this;
    copy.shortageNotice = std::move(notice);
    return copy;
}

DealerSummary DealerProfileModel::toSummary() const
{
    return {.id = id,
            .displayName = displayName,
            .contactPhone = contactPhone,
            .description = description,
            .email = email,
            .website = website,
            .address = addressText,
            .logoUrl = logoUrl};
}

}  // namespace vorna
