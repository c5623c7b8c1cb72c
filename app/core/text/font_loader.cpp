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

int loadBundledFonts(const QString &bundleDirectory)
{
    static QSet<QString> loaded;
    const QString folder = QDir(bundleDirectory).filePath(QStringLiteral("fonts"));
    if (loaded.contains(folder))
        return 0;
    int count = 0;
    const QStringList files = QDir(folder).entryList(
        {QStringLiteral("Oxanium_*.ttf"), QStringLiteral("material-icons*.woff2")}, QDir::Files,
        QDir::Name);
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFont(QDir(folder).filePath(file)) >= 0)
            ++count;
    }
    if (count > 0)
        loaded.insert(folder);
    QFont::insertSubstitution(QString::fromLatin1(kTextFamily),
                              QString::fromLatin1(kDevanagariFallbackFamily));
    return count;
}

}  // namespace vorna
