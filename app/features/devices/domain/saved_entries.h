#pragma once

#include <QString>

#include <vector>

namespace vorna {

// A labelled value the user keeps on this device (a credential, a notification id).
struct SavedEntry final
{
    QString label;
    QString value;

    bool operator==(const SavedEntry &) const = default;
};

// The stored JSON array of {"label", "value"}, oldest first, read newest first. Anything
// that does not read (not JSON, not an array, a value that is not a text) gives none;
// elements that are not objects are skipped.
std::vector<SavedEntry> decodeSavedEntries(const QString &stored);
// newestFirst written back oldest first.
QString encodeSavedEntries(const std::vector<SavedEntry> &newestFirst);

// A secret as it may be shown: eight bullets, and its last four characters only when it
// is long enough (12 characters or more) that they give little of it away.
QString maskedSecret(const QString &secret);

}  // namespace vorna
