#pragma once

#include "insurance_policy_model.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// A document uploaded before its claim exists.
struct PendingEvidence final
{
    QString docType{};
    QString documentId{};

    bool operator==(const PendingEvidence &) const = default;
};

// The claim being filed: made by the insurance home, shared by reference by the three filing
// pages, which change it in place.
struct ClaimDraft final
{
    std::optional<InsurancePolicyModel> policy{};
    // Every document added, in the order added: a type may hold several (each bill, both
    // sides of an ID).
    std::vector<PendingEvidence> pendingEvidence{};
    QString incidentType = QStringLiteral("fire");
    QDateTime incidentAt{};
    bool confirmedSupplier = true;

    // A draft about policy (or none), its incident at now.
    static ClaimDraft start(std::optional<InsurancePolicyModel> policy, const QDateTime &now);

    bool hasEvidenceOf(const QString &docType) const;
    // How many documents of docType the draft holds.
    int evidenceCountOf(const QString &docType) const;
};

}  // namespace vorna
