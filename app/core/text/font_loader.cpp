#include "font_loader.h"

#include "cus_text_style.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QSet>

namespace vorna {

QString assetBundleDirectory()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("data/vorna_assets"));
}

namespace {

int loadFaces(const QString &bundleDirectory, const QString &pattern)
{
    static QSet<QString> loaded;
    const QString folder = QDir(bundleDirectory).filePath(QStringLiteral("fonts"));
    const QString done = folder + u'/' + pattern;
    if (loaded.contains(done))
        return 0;
    int count = 0;
    const QStringList files = QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFont(QDir(folder).filePath(file)) >= 0)
            ++count;
    }
    if (count > 0)
        loaded.insert(done);
    return count;
}

}  // namespace

int loadBundledTextFonts(const QString &bundleDirectory)
{
    const int count = loadFaces(bundleDirectory, QStringLiteral("Oxanium_*.ttf"));
    QFont::insertSubstitution(QString::fromLatin1(kTextFamily),
                              QString::fromLatin1(kDevanagariFallbackFamily));
    return count;
}

int loadBundledIconFonts(const QString &bundleDirectory)
{
    return loadFaces(bundleDirectory, QStringLiteral("material-icons*.woff2"));
}

int loadBundledFonts(const QString &bundleDirectory)
{
    return loadBundledTextFonts(bundleDirectory) + loadBundledIconFonts(bundleDirectory);
}

}  // namespace vorna
