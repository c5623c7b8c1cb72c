/*
 * Compares versions by number and not as text: each is normalized, split at the dots into three
 * integers and compared from the left, so 2.0.9 is less than 2.0.10.
 */
#include "version_compare.h"

#include <QStringList>

#include <array>

namespace vorna {

namespace {

std::array<qlonglong, 3> versionParts(const QString &version)
{
    std::array<qlonglong, 3> parts{};
    const QStringList pieces = normalizeVersion(version).split(QLatin1Char('.'));
    for (int index = 0; index < 3 && index < pieces.size(); ++index) {
        bool ok = false;
        const qlonglong part = pieces.at(index).trimmed().toLongLong(&ok, 10);
        parts[index] = ok ? part : 0;
    }
    return parts;
}

}  // namespace

QString normalizeVersion(const QString &version)
{
    QString text = version.trimmed();
    const qsizetype plus = text.indexOf(QLatin1Char('+'));
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    qsizetype cut = -1;
    // With both present the earlier one cuts: "2.1.0 beta+5" has the space at 5 and the plus at 10
    // and keeps 2.1.0. Otherwise max() picks the one that was found, or -1 for no cut.
    if (plus >= 0 && space >= 0)
        cut = std::min(plus, space);
    else
        cut = std::max(plus, space);
    if (cut >= 0)
        text.truncate(cut);
    return text.trimmed();
}

bool isVersionLessThan(const QString &a, const QString &b)
{
    const auto left = versionParts(a);
    const auto right = versionParts(b);
    for (int index = 0; index < 3; ++index) {
        if (left[index] != right[index])
            return left[index] < right[index];
    }
    return false;
}

}  // namespace vorna
