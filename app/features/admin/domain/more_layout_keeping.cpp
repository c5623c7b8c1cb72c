/*
 * Puts back ids that an edited order does not name, each behind the nearest listed id that stood
 * before it in the stored order. The layout overload applies this to the group order and to each
 * edited group's tiles.
 */
#include "more_layout_keeping.h"

#include <QSet>

#include <map>

namespace vorna {

QStringList keepUnlistedIds(const QStringList &stored, const QStringList &edited)
{
    const QSet<QString> listed(edited.begin(), edited.end());
    QStringList leading;
    std::map<QString, QStringList> after;
    QSet<QString> kept;
    // Points into stored, which is not changed here, so it stays valid through the loop.
    const QString *anchor = nullptr;
    for (const QString &id : stored) {
        if (listed.contains(id)) {
            anchor = &id;
            continue;
        }
        // A repeated unlisted id keeps its first place only.
        if (kept.contains(id))
            continue;
        kept.insert(id);
        if (anchor)
            after[*anchor] << id;
        else
            leading << id;
    }
    // Stored a, x, b, y with edited b, a gives b, y, a, x.
    QStringList result = leading;
    for (const QString &id : edited) {
        result << id;
        if (const auto found = after.find(id); found != after.end())
            result << found->second;
    }
    return result;
}

MoreTileLayout keepUnlistedIds(const MoreTileLayout &stored, const MoreTileLayout &edited)
{
    MoreTileLayout result{.groupOrder = keepUnlistedIds(stored.groupOrder, edited.groupOrder),
                          .tileOrder = stored.tileOrder};
    for (const auto &[group, tiles] : edited.tileOrder) {
        const auto found = stored.tileOrder.find(group);
        result.tileOrder[group] =
            found == stored.tileOrder.end() ? tiles : keepUnlistedIds(found->second, tiles);
    }
    return result;
}

}  // namespace vorna
