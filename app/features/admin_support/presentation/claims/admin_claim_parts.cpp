/*
 * Works out from a claim what the review pages say about it: the tone and words of its status, the
 * chip's colours, the note over it and its next move, and also the name for a saved document. The
 * functions share no state and read only their arguments. The rules on a claim stop at the first
 * match, so the order of the tests is part of the result.
 */
#include "admin_claim_parts.h"

#include "features/insurance/api/claim_labels.h"

#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "l10n/l10n.h"

#include <QByteArray>
#include <QMimeDatabase>

namespace vorna {

namespace {

constexpr qreal kAdminClaimGreenWash = 0.12;

// Drops what it does not keep instead of replacing it: "CLM/12 é" becomes "CLM12". Dots and
// slashes go too, so the result cannot form a path, and it can be empty.
QString fileNamePart(const QString &text)
{
    QString safe;
    for (const QChar c : text) {
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_')
            safe.append(c);
    }
    return safe;
}

}  // namespace

ClaimChip::Tone adminClaimTone(const ClaimSummaryModel &claim)
{
    if (claim.isDisputed() || claim.isRejected())
        return ClaimChip::Tone::danger;
    if (claim.isApproved())
        return ClaimChip::Tone::success;
    return ClaimChip::Tone::accent;
}

QString adminClaimStatusLabel(const QWidget *context, const ClaimSummaryModel &claim)
{
    if (claim.isDisputed())
        return l10n::bizClaimDisputed(context);
    return claimStageLabel(context, claim.stage);
}

QColor adminClaimChipFill(ClaimChip::Tone tone, const VornaTheme &theme)
{
    switch (tone) {
    case ClaimChip::Tone::success:
        // The wash is laid over the surface first, so that the ink is measured against the colour
        // actually seen.
        return composeOver(withOpacity(VornaColors::successDark, kAdminClaimGreenWash),
                           theme.surface);
    case ClaimChip::Tone::danger:
        return theme.dangerTint;
    case ClaimChip::Tone::accent:
        return theme.accentTint;
    case ClaimChip::Tone::muted:
        break;
    }
    return theme.surfaceMuted;
}

QColor adminClaimChipInk(ClaimChip::Tone tone, const VornaTheme &theme)
{
    QColor ink = theme.textSecondary;
    switch (tone) {
    case ClaimChip::Tone::success:
        ink = VornaColors::successDark;
        break;
    case ClaimChip::Tone::danger:
        ink = theme.danger;
        break;
    case ClaimChip::Tone::accent:
        ink = theme.onAccentTint;
        break;
    case ClaimChip::Tone::muted:
        break;
    }
    // Asks for the fill of the same tone, so a change to a fill carries over to its ink.
    return readableOn(ink, adminClaimChipFill(tone, theme), theme.textContrast);
}

AdminClaimNote adminClaimNote(const ClaimSummaryModel &claim)
{
    using Kind = AdminClaimNote::Kind;
    // Both must hold: a claim without a dealer that has left "submitted" goes on to the tests
    // below.
    if (claim.dealerName.isEmpty() && claim.stage == u"submitted")
        return {Kind::warning, &l10n::adminClaimNoMerchant};
    if (claim.isDisputed())
        return {Kind::warning, &l10n::adminClaimDisputedNote};
    // Comes before the paid test, so a paid claim without a merchant decision still reads as
    // waiting.
    if (!claim.merchantDecision)
        return {Kind::info, &l10n::adminClaimWaitingMerchant};
    if (claim.isPaid())
        return {Kind::info, &l10n::adminClaimDone};
    // Kind none with a null text; callers check the kind before they use the text.
    return {};
}

AdminClaimMoves adminClaimMoves(const ClaimSummaryModel &claim)
{
    if (claim.stage == u"merchant_verified")
        return AdminClaimMoves::sendToInsurer;
    if (claim.stage == u"insurer_review")
        return AdminClaimMoves::decide;
    if (claim.stage == u"decided") {
        // Approval is tested before the appeal, so an approved claim goes to its payout even if an
        // appeal was filed. A decided claim with neither offers no move.
        if (claim.isApproved())
            return AdminClaimMoves::recordPayout;
        if (claim.appealFiledAt)
            return AdminClaimMoves::reopenForAppeal;
    }
    return AdminClaimMoves::none;
}

// The type "police/report" and the number "CLM-12" with the bytes of a PDF give
// "policereport_CLM-12.pdf". An empty type becomes "document", an empty number is left out with
// its underscore, and bytes without a known suffix give a name without an extension.
QString adminEvidenceFileName(const QString &docType, const QString &claimNumber,
                              const QByteArray &bytes)
{
    QString name = fileNamePart(docType);
    const QString number = fileNamePart(claimNumber);
    if (name.isEmpty())
        name = QStringLiteral("document");
    if (!number.isEmpty())
        name += u'_' + number;
    const QString suffix = QMimeDatabase().mimeTypeForData(bytes).preferredSuffix();
    return suffix.isEmpty() ? name : name + u'.' + fileNamePart(suffix);
}

}  // namespace vorna
