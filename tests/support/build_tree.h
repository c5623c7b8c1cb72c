#pragma once

#include <QString>

namespace vorna::test {

// A path inside the build tree that holds the running test program (test programs live in
// its tests/ folder), so that no test embeds the folder it was built in.
QString buildTreePath(const QString &relative = {});

}  // namespace vorna::test
