/*
 * Asks for file paths through replaceable functions, and names and writes the exported record.
 */
#include "noc_list_files.h"

#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>

namespace vorna {

// Returns a reference to one shared function, so assigning to it changes the dialog for all later
// callers.
NocListFiles::SavePath &NocListFiles::savePath()
{
    static SavePath path = [](QWidget *context, const QString &suggestedName) {
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(context, QString(), folder + u'/' + suggestedName);
    };
    return path;
}

NocListFiles::PicturePath &NocListFiles::picturePath()
{
    static PicturePath path = [](QWidget *context) {
        return QFileDialog::getOpenFileName(context, QString(), QString(),
                                            QStringLiteral("Images (*.png *.jpg *.jpeg)"));
    };
    return path;
}

QString nocListFileName(const QString &from, const QString &to, const QString &format)
{
    // For example 2025-04-14 to 2025-04-20 as pdf gives
    // "gas-buyers-record-2025-04-14_2025-04-20.pdf".
    const QString range = from == to ? from : from + u'_' + to;
    return QStringLiteral("gas-buyers-record-") + range + u'.' + format;
}

bool nocWriteFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file that commit() renames; a short write skips commit, so
    // an existing file at path survives.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace vorna
