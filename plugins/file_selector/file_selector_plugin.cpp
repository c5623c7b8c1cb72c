/*
 * Serves "pickImage" by awaiting a replaceable choose step, by default a Qt file dialog, and
 * turning the path into JSON. The installed handler holds a bare pointer to the plugin, which must
 * therefore outlive its registration.
 */
#include "file_selector_plugin.h"

#include "common/method_table.h"

#include <vorna/channel_names.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QCoro/QCoroSignal>

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

namespace vorna::plugins {

namespace {

using nlohmann::ordered_json;

// The coroutine frame owns the dialog until the answer is read. open() returns at once, so the
// event loop keeps running while the call waits for finished().
QCoro::Task<QString> askForPicture()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    auto dialog = std::make_unique<QFileDialog>(QApplication::activeWindow(), QString(), folder);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(QStringLiteral("*.png *.jpg *.jpeg *.webp"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->open();
    const int answer = co_await qCoro(dialog.get(), &QDialog::finished);
    const QStringList chosen = dialog->selectedFiles();
    // The answer is tested as well as the list, since selectedFiles() can name a path after a
    // cancel.
    co_return answer == QDialog::Accepted && !chosen.isEmpty() ? chosen.constFirst() : QString();
}

}  // namespace

FileSelectorPlugin::FileSelectorPlugin(ChooseStep choose)
    : m_choose(std::move(choose))
{
    if (!m_choose)
        m_choose = askForPicture;
}

FileSelectorPlugin::~FileSelectorPlugin() = default;

QCoro::Task<ordered_json> FileSelectorPlugin::pickImage()
{
    // The plugin may be destroyed while the user chooses; the guard lives in the frame and turns
    // null then.
    const QPointer<FileSelectorPlugin> self(this);
    const QString path = co_await m_choose();
    if (!self)
        throw engine::MethodFailure::error(QStringLiteral("unavailable"),
                                           QStringLiteral("the file selector went away"));
    if (path.isEmpty())
        co_return ordered_json();
    co_return ordered_json{{"path", path.toStdString()}};
}

void FileSelectorPlugin::install(engine::Messenger &messenger)
{
    MethodTable(QString::fromLatin1(channels::kFileSelector))
        .on(QStringLiteral("pickImage"),
            [this](ordered_json) -> QCoro::Task<ordered_json> { return pickImage(); })
        .install(messenger);
}

}  // namespace vorna::plugins
