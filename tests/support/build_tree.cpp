/*
 * Takes the parent of the running program's folder as the root, once per process: /b/tests/prog
 * gives /b.
 */
#include "build_tree.h"

#include <QDir>
#include <QFileInfo>

namespace vorna::test {

QString buildTreePath(const QString &relative)
{
    static const QString root = [] {
        QDir tree = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).dir();
        tree.cdUp();
        return tree.absolutePath();
    }();
    return relative.isEmpty() ? root : root + u'/' + relative;
}

}  // namespace vorna::test
