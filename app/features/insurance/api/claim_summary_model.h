#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// One claim: an entry of a list, the claim of a tracker and the answer of every claim write.
struct ClaimSummaryModel final
{
    QString id{};
    QString claimNumber{};
    QString dealerName{};
    QString orderNumber{};
    std::optional<QDateTime> soldAt{};
    QString incidentType = QStringLiteral("other");
    qint64 amountClaimed = 0;  // below 1: not stated
    QString stage = QStringLiteral("submitted");
    std::optional<QString> merchantDecision{};  // "ours", "not_ours"; none while it waits
    std::optional<QString> decision{};          // "approved", "rejected"
    QString decisionReason{};
    std::optional<qint64> paidAmount{};
    std::optional<QDateTime> appealFiledAt{};
    QString description{};
    QString merchantNote{};
    QString supplierNamedByCustomer{};
    QString appealNote{};

    // Reads a claim object; a number field of another kind fails (ModelFormatError).
    static ClaimSummaryModel fromMap(const nlohmann::ordered_json &map);

    bool isPaid() const { return stage == u"paid"; }
    bool isApproved() const { return decision == u"approved"; }
    bool isRejected() const { return decision == u"rejected"; }
    bool isDisputed() const { return merchantDecision == u"not_ours"; }

    bool operator==(const ClaimSummaryModel &) const = default;
};

}  // namespace vorna
