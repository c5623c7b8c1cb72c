/*
 * Matches a path against prefixes at segment borders: "/auth" covers "/auth", "auth/login" and
 * "/auth?x=1", but not "/authors".
 */
#include "path_prefix.h"

namespace vorna {

bool isUnderPathPrefix(QString path, std::initializer_list<QLatin1String> prefixes)
{
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    for (const QLatin1String prefix : prefixes) {
        if (path == prefix)
            return true;
        if (path.startsWith(prefix) && path.size() > prefix.size()) {
            const QChar next = path.at(prefix.size());
            if (next == u'/' || next == u'?')
                return true;
        }
    }
    return false;
}

}  // namespace vorna
