#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vorna {

// Where the record's files go and which picture a mark takes: the desktop's file dialogs,
// replaceable where no one can answer them (tests, previews). Empty: the user cancelled.
struct NocListFiles final
{
    using SavePath = std::function<QString(QWidget *context, const QString &suggestedName)>;
    using PicturePath = std::function<QString(QWidget *context)>;

    static SavePath &savePath();
    static PicturePath &picturePath();
};

// "gas-buyers-record-" and from, or from "_" to when they differ, then "." and the format.
QString nocListFileName(const QString &from, const QString &to, const QString &format);

// Writes bytes whole to path or leaves nothing there: false when it could not.
bool nocWriteFile(const QString &path, const QByteArray &bytes);

}  // namespace vorna
