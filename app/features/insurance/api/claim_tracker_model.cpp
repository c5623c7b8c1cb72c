/*
 * Turns the JSON of one claim's page into a ClaimTrackerModel, with small readers for the claim,
 * its documents, its steps and its checklist rows. Text fields with a meaningful default fall back
 * to the same value the structs declare. After reading, fromMap adjusts the steps of a paid claim,
 * so callers get steps that agree with the claim's stage.
 */
#include "claim_tracker_model.h"

#include "claim_fields.h"

#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

namespace {

ClaimStepModel readStep(const ordered_json &map)
{
    return {.stage = json_read::text(map, "stage"),
            .done = json_read::trueOnly(map, "done"),
            .current = json_read::trueOnly(map, "current"),
            .notApplicable = json_read::trueOnly(map, "notApplicable"),
            .blocked = json_read::trueOnly(map, "blocked"),
            .rejected = json_read::trueOnly(map, "rejected")};
}

}  // namespace

ClaimEvidenceModel ClaimEvidenceModel::fromMap(const ordered_json &map)
{
    return {.id = claim_fields::id(map),
            .docType = json_read::textOr(map, "docType", QStringLiteral("other")),
            .state = json_read::textOr(map, "state", QStringLiteral("uploaded")),
            .rejectNote = json_read::text(map, "rejectNote")};
}

namespace {

ClaimChecklistRow readChecklistRow(const ordered_json &map)
{
    return {.docType = json_read::text(map, "docType"),
            .state = json_read::textOr(map, "state", QStringLiteral("missing")),
            .ready = json_read::trueOnly(map, "ready"),
            .rejectNote = json_read::text(map, "rejectNote")};
}

// A missing or null "claim" is read as an empty object, so ClaimSummaryModel::fromMap settles what
// its fields become. A value of another kind, such as a list or a text, throws instead of passing
// for an empty claim.
ClaimSummaryModel readTrackedClaim(const ordered_json &map)
{
    const ordered_json *claim = json_read::member(map, "claim");
    if (!claim || claim->is_null())
        return ClaimSummaryModel::fromMap(ordered_json::object());
    if (!claim->is_object())
        throw ModelFormatError("claim");
    return ClaimSummaryModel::fromMap(*claim);
}

}  // namespace

ClaimTrackerModel ClaimTrackerModel::fromMap(const ordered_json &map)
{
    ClaimTrackerModel model{
        .claim = readTrackedClaim(map),
        .evidence = json_read::objects(map, "evidence", &ClaimEvidenceModel::fromMap),
        .steps = json_read::objects(map, "steps", readStep),
        .checklist = {.rows = json_read::objects(json_read::object(map, "checklist"), "rows",
                                                 readChecklistRow)},
        .appealAllowed = json_read::trueOnly(map, "appealAllowed")};
    // Payment is the end of the way, so a "paid" step still marked current becomes done. The other
    // steps keep their flags, and so does a "paid" step that is not current.
    if (model.claim.isPaid()) {
        for (ClaimStepModel &step : model.steps) {
            if (step.stage == u"paid" && step.current) {
                step.done = true;
                step.current = false;
            }
        }
    }
    return model;
}

}  // namespace vorna
