#pragma once

#include "features/insurance/api/claim_chip.h"
#include "features/insurance/api/claim_summary_model.h"

#include <QColor>
#include <QString>

class QWidget;

namespace vorna {

struct VornaTheme;

// The status of a claim as its chip and pill read, by the first rule that matches: disputed by
// the merchant, rejected, approved, else its stage.
ClaimChip::Tone adminClaimTone(const ClaimSummaryModel &claim);
QString adminClaimStatusLabel(const QWidget *context, const ClaimSummaryModel &claim);
// The chip's wash and its text made readable on it.
QColor adminClaimChipFill(ClaimChip::Tone tone, const VornaTheme &theme);
QColor adminClaimChipInk(ClaimChip::Tone tone, const VornaTheme &theme);

// The note over a claim under review: none, a warning or an information.
struct AdminClaimNote final
{
    enum class Kind { none, warning, info };

    Kind kind = Kind::none;
    QString (*text)(const QWidget *) = nullptr;
};
AdminClaimNote adminClaimNote(const ClaimSummaryModel &claim);

// The moves the action bar offers for a claim.
enum class AdminClaimMoves { none, sendToInsurer, decide, recordPayout, reopenForAppeal };
AdminClaimMoves adminClaimMoves(const ClaimSummaryModel &claim);

// The name a saved document is offered under: the type and the claim number kept to letters,
// digits, "-" and "_", with the extension of what its bytes are.
QString adminEvidenceFileName(const QString &docType, const QString &claimNumber,
                              const QByteArray &bytes);

}  // namespace vorna
