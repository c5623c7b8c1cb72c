#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vorna {

// One extra field of a content version's payload: its key, the English label shown above its
// input, and whether the input offers a numeric keyboard (the value still travels as text).
struct AdminContentPayloadField final
{
    QString key;
    QString label;
    bool numeric = false;

    bool operator==(const AdminContentPayloadField &) const = default;
};

// The content types in the hub's order, "ad" last (edited on the advertisement pages).
const QStringList &adminContentTypes();
// The payload fields of a type in order; none for a type without any (the legal texts, "ad",
// an unknown key).
const std::vector<AdminContentPayloadField> &adminContentPayloadFields(const QString &type);
// The four legal documents, each of which holds exactly one entry.
bool adminContentIsSingleton(const QString &type);

}  // namespace vorna
