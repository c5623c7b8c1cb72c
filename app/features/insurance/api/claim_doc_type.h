#pragma once

#include "core/widget/kit/vorna_icon.h"

#include <QString>

#include <vector>

class QWidget;

namespace vorna {

// A kind of claim document: its wire key, its icon and its texts in the current language.
class ClaimDocType final
{
public:
    using Text = QString (*)(const QWidget *);

    // The type of key; every key outside the table is "other".
    static const ClaimDocType &ofKey(const QString &key);
    static const ClaimDocType &other();

    const QString &key() const { return m_key; }
    const VornaIcon &icon() const { return m_icon; }
    QString label(const QWidget *context) const;
    // Why the claim needs it and how to capture it; empty for "other".
    QString why(const QWidget *context) const;
    QString tip(const QWidget *context) const;
    Text labelKey() const { return m_label; }

    bool operator==(const ClaimDocType &other) const { return m_key == other.m_key; }

    ClaimDocType(QString key, VornaIcon icon, Text label, Text why, Text tip);

private:
    QString m_key;
    VornaIcon m_icon;
    Text m_label;
    Text m_why;
    Text m_tip;
};

// The four documents a claim asks for, in the order the checklist and proof pages show them:
// police_report, hospital, bill, national_id.
const std::vector<ClaimDocType> &claimProofDocTypes();

}  // namespace vorna
