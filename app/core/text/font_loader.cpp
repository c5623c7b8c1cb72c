/*
 * Registers the bundled fonts with Qt's font database. The public loaders differ in the file
 * patterns they pass to loadFaces, which keeps one set of registered paths for all of them. They
 * can therefore overlap: after the two first-screen faces, the full text load adds only the
 * remaining ones.
 */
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

// Each file once per process, whichever call registers it first.
int loadFaces(const QString &bundleDirectory, const QStringList &patterns)
{
    // Keyed by the path as spelled, so a folder written in another way counts as new. The set has
    // no lock, so calls must not overlap on different threads.
    static QSet<QString> loaded;
    const QDir folder(QDir(bundleDirectory).filePath(QStringLiteral("fonts")));
    int count = 0;
    const QStringList files = folder.entryList(patterns, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QString path = folder.filePath(file);
        if (loaded.contains(path))
            continue;
        // A negative id means the font was not registered; its path stays out of the set, so a
        // later call tries it again.
        if (QFontDatabase::addApplicationFont(path) >= 0) {
            loaded.insert(path);
            ++count;
        }
    }
    return count;
}

void substituteDevanagari()
{
    QFont::insertSubstitution(QString::fromLatin1(kTextFamily),
                              QString::fromLatin1(kDevanagariFallbackFamily));
}

}  // namespace

int loadBundledTextFonts(const QString &bundleDirectory)
{
    const int count = loadFaces(bundleDirectory, {QStringLiteral("Oxanium_*.ttf")});
    substituteDevanagari();
    return count;
}

int loadFirstScreenTextFonts(const QString &bundleDirectory)
{
    const int count = loadFaces(bundleDirectory, {QStringLiteral("Oxanium_600SemiBold.ttf"),
                                                  QStringLiteral("Oxanium_700Bold.ttf")});
    substituteDevanagari();
    return count;
}

int loadBundledIconFonts(const QString &bundleDirectory)
{
    return loadFaces(bundleDirectory, {QStringLiteral("material-icons*.woff2")});
}

int loadBundledFonts(const QString &bundleDirectory)
{
    return loadBundledTextFonts(bundleDirectory) + loadBundledIconFonts(bundleDirectory);
}

}  // namespace vorna
