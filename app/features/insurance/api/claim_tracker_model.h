#pragma once

#include "claim_summary_model.h"

#include <vector>

namespace vorna {

// One stage of a claim's progress as the platform reports it; the flags are only shown.
struct ClaimStepModel final
{
    QString stage{};
    bool done = false;
    bool current = false;
    bool notApplicable = false;
    bool blocked = false;
    bool rejected = false;

    bool operator==(const ClaimStepModel &) const = default;
};

// One document attached to a claim.
struct ClaimEvidenceModel final
{
    QString id{};
    QString docType = QStringLiteral("other");
    QString state = QStringLiteral("uploaded");  // "accepted", "rejected" once reviewed
    QString rejectNote{};

    static ClaimEvidenceModel fromMap(const nlohmann::ordered_json &map);
    bool isRejected() const { return state == u"rejected"; }
    bool operator==(const ClaimEvidenceModel &) const = default;
};

// The platform's view of one document a claim needs.
struct ClaimChecklistRow final
{
    QString docType{};
    QString state = QStringLiteral("missing");
    bool ready = false;
    QString rejectNote{};

    bool operator==(const ClaimChecklistRow &) const = default;
};

struct ClaimChecklistModel final
{
    std::vector<ClaimChecklistRow> rows{};

    bool operator==(const ClaimChecklistModel &) const = default;
};

// The whole state of one claim, from "/me/claims/:claimId" and "/admin/claims/:claimId".
struct ClaimTrackerModel final
{
    ClaimSummaryModel claim{};
    std::vector<ClaimEvidenceModel> evidence{};
    std::vector<ClaimStepModel> steps{};
    ClaimChecklistModel checklist{};
    bool appealAllowed = false;

    // A "claim" that is present but no object fails (ModelFormatError). Of a paid claim, a
    // current "paid" step reads done and not current.
    static ClaimTrackerModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const ClaimTrackerModel &) const = default;
};

}  // namespace vorna
