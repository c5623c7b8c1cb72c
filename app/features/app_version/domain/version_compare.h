#pragma once

#include <QString>

namespace vorna {

// The version text before the first "+" or space, trimmed: 2.0.27+274 gives 2.0.27.
QString normalizeVersion(const QString &version);

// Compares the first three dot-separated parts as integers (a missing part or one that is
// no integer counts as 0; later parts are never looked at).
bool isVersionLessThan(const QString &a, const QString &b);

}  // namespace vorna
