/*
 * Builds a claim summary from JSON, giving each field its own rule for a missing value.
 */
#include "claim_summary_model.h"

#include "claim_fields.h"

#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

namespace {

// Keeps "no amount" apart from an amount of zero: an absent or null key gives none, while 0 gives
// 0.
std::optional<qint64> optionalClaimInteger(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    if (!value || value->is_null())
        return std::nullopt;
    // The fallback of 0 is not reached, since absent and null have already returned; a value of
    // the wrong kind still fails.
    return claim_fields::integer(map, key, 0);
}

}  // namespace

ClaimSummaryModel ClaimSummaryModel::fromMap(const ordered_json &map)
{
    // A claim without a stage reads as submitted and one without an incident type as other, both
    // keys that the label functions know. Designated initializers must follow the order of the
    // struct's fields, so a new field takes the same place in both.
    return {.id = claim_fields::id(map),
            .claimNumber = json_read::text(map, "claimNumber"),
            .dealerName = json_read::text(map, "dealerName"),
            .orderNumber = json_read::text(map, "orderNumber"),
            .soldAt = claim_fields::date(map, "soldAt"),
            .incidentType = json_read::textOr(map, "incidentType", QStringLiteral("other")),
            .amountClaimed = claim_fields::integer(map, "amountClaimed", 0),
            .stage = json_read::textOr(map, "stage", QStringLiteral("submitted")),
            .merchantDecision = json_read::optionalText(map, "merchantDecision"),
            .decision = json_read::optionalText(map, "decision"),
            .decisionReason = json_read::text(map, "decisionReason"),
            .paidAmount = optionalClaimInteger(map, "paidAmount"),
            .appealFiledAt = claim_fields::date(map, "appealFiledAt"),
            .description = json_read::text(map, "description"),
            .merchantNote = json_read::text(map, "merchantNote"),
            .supplierNamedByCustomer = json_read::text(map, "supplierNamedByCustomer"),
            .appealNote = json_read::text(map, "appealNote")};
}

}  // namespace vorna
