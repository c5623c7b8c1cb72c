/*
 * Resolves document keys against a fixed table, with a separate fallback type. The types hold text
 * functions instead of strings, so a label follows the language in force when it is asked for.
 */
#include "claim_doc_type.h"

#include "l10n/l10n.h"

namespace vorna {

ClaimDocType::ClaimDocType(QString key, VornaIcon icon, Text label, Text why, Text tip)
    : m_key(std::move(key))
    , m_icon(std::move(icon))
    , m_label(label)
    , m_why(why)
    , m_tip(tip)
{}

const std::vector<ClaimDocType> &claimProofDocTypes()
{
    // Built once, on first use, and not changed afterwards, so the references that ofKey returns
    // can be kept while the program runs.
    static const std::vector<ClaimDocType> types{
        ClaimDocType(QStringLiteral("police_report"), {QStringLiteral("local_police")},
                     &l10n::docPoliceReport, &l10n::whyPoliceReport, &l10n::tipPoliceReport),
        ClaimDocType(QStringLiteral("hospital"), {QStringLiteral("local_hospital")},
                     &l10n::docHospital, &l10n::whyHospital, &l10n::tipHospital),
        ClaimDocType(QStringLiteral("bill"), {QStringLiteral("receipt_long")}, &l10n::docBill,
                     &l10n::whyBill, &l10n::tipBill),
        ClaimDocType(QStringLiteral("national_id"), {QStringLiteral("badge")},
                     &l10n::docNationalId, &l10n::whyNationalId, &l10n::tipNationalId),
    };
    return types;
}

const ClaimDocType &ClaimDocType::other()
{
    // The two null functions are what make why() and tip() return an empty string for this type.
    static const ClaimDocType type(QStringLiteral("other"), {QStringLiteral("attach_file")},
                                   &l10n::docOther, nullptr, nullptr);
    return type;
}

const ClaimDocType &ClaimDocType::ofKey(const QString &key)
{
    // Keys are compared exactly: "bill" finds the third entry, while "Bill" ends at other().
    for (const ClaimDocType &type : claimProofDocTypes()) {
        if (type.key() == key)
            return type;
    }
    return other();
}

QString ClaimDocType::label(const QWidget *context) const
{
    // Called without a null check, unlike why and tip, so a type must be built with a label.
    return m_label(context);
}

QString ClaimDocType::why(const QWidget *context) const
{
    return m_why ? m_why(context) : QString();
}

QString ClaimDocType::tip(const QWidget *context) const
{
    return m_tip ? m_tip(context) : QString();
}

}  // namespace vorna
