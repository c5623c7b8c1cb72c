/*
 * Shares a text by putting it on the clipboard, and shares files by copying each one to a place
 * the user picks. shareFiles() checks the whole list first, then goes file by file: it waits for
 * the save step and copies before the next dialog opens. A dismissed dialog is a normal result
 * with its own status, while bad arguments and file errors are thrown as MethodFailure.
 */
#include "sharing_plugin.h"

#include "common/arguments.h"
#include "common/method_table.h"

#include <vorna/channel_names.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QCoro/QCoroSignal>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

namespace vorna::plugins {

namespace {

using nlohmann::ordered_json;

engine::MethodFailure failure(const char *code, const QString &message)
{
    return engine::MethodFailure::error(QString::fromLatin1(code), message);
}

ordered_json result(const char *status, const char *raw)
{
    // Each inner pair starts with a string, so the JSON library builds an object from the list,
    // not an array.
    return {{"status", status}, {"raw", raw}};
}

QCoro::Task<ordered_json> shareText(ordered_json arguments)
{
    const QString text = textArgument(arguments, "text");
    if (text.isEmpty())
        throw failure("invalidArguments", QStringLiteral("there is no text to share"));
    QGuiApplication::clipboard()->setText(text);
    co_return result("success", "copiedToClipboard");
}

// The name is taken by value because the coroutine may still need its parameters after it has been
// suspended.
QCoro::Task<QString> askSaveLocation(QString suggestedName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto dialog = std::make_unique<QFileDialog>(nullptr, QString(), folder);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->selectFile(suggestedName);
    dialog->open();
    const int answer = co_await qCoro(dialog.get(), &QDialog::finished);
    const QStringList chosen = dialog->selectedFiles();
    // The dialog can list a selection even when it was cancelled, so the answer is tested first.
    // An empty result means dismissed to shareFiles().
    co_return answer == QDialog::Accepted && !chosen.isEmpty() ? chosen.constFirst() : QString();
}

// Copies source to target whole or not at all.
void copyFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw failure("fileNotFound", QStringLiteral("cannot read ") + source);
    // The target changes only at commit(); until then the bytes sit in a temporary file, so a
    // failed copy leaves an existing target untouched.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw failure("saveFailed", QStringLiteral("cannot write ") + target);
    while (!in.atEnd()) {
        // Reading 64 KiB at a time keeps memory use flat: a file of 150000 bytes goes over as
        // 65536, 65536 and 18928.
        const QByteArray chunk = in.read(1 << 16);
        // An empty chunk is an error only if the file reports one; otherwise it is just the end of
        // the data.
        if ((chunk.isEmpty() && in.error() != QFileDevice::NoError) ||
            out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            throw failure("saveFailed", QStringLiteral("cannot copy to ") + target);
        }
    }
    if (!out.commit())
        throw failure("saveFailed", QStringLiteral("cannot write ") + target);
}

QStringList pathsOf(const ordered_json &arguments)
{
    QStringList paths;
    // Arguments of another shape, or without a "paths" list, leave the list empty and end in the
    // "no files" failure.
    if (arguments.is_object() && arguments.contains("paths") && arguments["paths"].is_array()) {
        for (const ordered_json &path : arguments["paths"]) {
            if (!path.is_string())
                throw failure("invalidArguments", QStringLiteral("file paths must be texts"));
            paths.append(QString::fromStdString(path.get<std::string>()));
        }
    }
    if (paths.isEmpty())
        throw failure("invalidArguments", QStringLiteral("there are no files to share"));
    // The whole list is checked before a dialog opens, so a missing third file is reported before
    // the first one has been copied. Folders fail this test too.
    for (const QString &path : std::as_const(paths)) {
        if (!QFileInfo(path).isFile())
            throw failure("fileNotFound", QStringLiteral("no file at ") + path);
    }
    return paths;
}

}  // namespace

SharingPlugin::SharingPlugin(SaveStep save)
    : m_save(std::move(save))
{
    if (!m_save)
        m_save = askSaveLocation;
}

SharingPlugin::~SharingPlugin() = default;

QCoro::Task<ordered_json> SharingPlugin::shareFiles(ordered_json arguments)
{
    QPointer<SharingPlugin> self(this);
    const QStringList paths = pathsOf(arguments);
    // The list lives in the coroutine frame, so the reference stays valid across the wait.
    for (const QString &path : paths) {
        const QString target = co_await m_save(QFileInfo(path).fileName());
        // The next round would read m_save from a destroyed plugin, so the loop stops here.
        if (!self)
            throw failure("unavailable", QStringLiteral("the sharing service went away"));
        // Dismissing one dialog ends the whole share: with three files and the second dismissed,
        // the first copy stays, the third is not offered and the answer is "dismissed".
        if (target.isEmpty())
            co_return result("dismissed", "");
        copyFile(path, target);
    }
    co_return result("success", "saved");
}

void SharingPlugin::install(engine::Messenger &messenger)
{
    MethodTable(QString::fromLatin1(channels::kSharing))
        .on(QStringLiteral("share"), shareText)
        .on(QStringLiteral("shareFiles"),
            [this](ordered_json arguments) -> QCoro::Task<ordered_json> {
                return shareFiles(std::move(arguments));
            })
        .install(messenger);
}

}  // namespace vorna::plugins
