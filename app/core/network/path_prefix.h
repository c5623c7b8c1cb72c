#pragma once

#include <QLatin1String>
#include <QString>

#include <initializer_list>

namespace vorna {

// True when the path (a "/" put in front when it has none) equals one of the prefixes or
// continues one of them with "/" or "?".
bool isUnderPathPrefix(QString path, std::initializer_list<QLatin1String> prefixes);

}  // namespace vorna
