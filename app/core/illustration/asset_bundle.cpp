/*
 * Resolves bundle-relative asset names to paths under one folder, which a process-wide override
 * can replace, without checking that the file exists.
 */
#include "asset_bundle.h"

#include "core/text/font_loader.h"

#include <QDir>

namespace vorna {

namespace {

QString &overrideDirectory()
{
    static QString directory;
    return directory;
}

}  // namespace

QString AssetBundle::directory()
{
    const QString &set = overrideDirectory();
    return set.isEmpty() ? assetBundleDirectory() : set;
}

void AssetBundle::setDirectory(const QString &directory)
{
    overrideDirectory() = directory;
}

QString AssetBundle::path(const QString &asset)
{
    if (asset.isEmpty() || QDir::isAbsolutePath(asset))
        return {};
    // Cleaned before the check, so a climb in the middle shows: "img/../../a.png" becomes
    // "../a.png" and is refused, "img/../a.png" becomes "a.png".
    const QString clean = QDir::cleanPath(asset);
    if (clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")))
        return {};
    return QDir(directory()).filePath(clean);
}

}  // namespace vorna
