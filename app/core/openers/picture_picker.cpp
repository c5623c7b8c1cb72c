/*
 * Gets a picture file from the user and turns it into one ready for upload. pickPicture awaits
 * choosePicture, which calls the replaced chooser or else the plugin, and then runs preparePicture
 * on the path: check the size, detect the format, decode, shrink, flatten onto white, encode and
 * write to a temporary file. The result holds that file through a shared pointer, so copies of a
 * PickedPicture share it and the last one to go removes it.
 */
#include "picture_picker.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>

#include <nlohmann/json.hpp>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryFile>

namespace vorna {

namespace {

// Empty until setPictureChooser stores a function; while it is empty, choosePicture uses the
// plugin.
PictureChooser &chooserOverride()
{
    static PictureChooser chooser;
    return chooser;
}

// The image picker of the file-selection plugin: a file dialog for pictures on the desktop.
// A channel that fails counts as a cancelled choice.
QCoro::Task<QString> chooseWithPlugin(QWidget *)
{
    engine::MethodChannel channel(QString::fromLatin1(channels::kFileSelector),
                                  engine::ChannelSide::App);
    nlohmann::ordered_json answer;
    try {
        answer = co_await channel.invokeMethod(QStringLiteral("pickImage"),
                                               nlohmann::ordered_json::object());
    } catch (const std::exception &error) {
        qWarning("picture picker: %s", error.what());
        co_return QString();
    }
    if (!answer.is_object() || !answer.contains("path") || !answer["path"].is_string())
        co_return QString();
    co_return QString::fromStdString(answer["path"].get<std::string>());
}

// "RIFF" <size> "WEBP"
bool isWebp(const QByteArray &bytes)
{
    // Both tags together need twelve bytes; the size in bytes 4 to 7 is not looked at.
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
}

bool writeTemporary(const QByteArray &bytes, const QString &suffix, PickedPicture &out)
{
    auto file = std::make_shared<QTemporaryFile>(
        QStringLiteral("%1/vorna_picture_XXXXXX.%2").arg(QDir::tempPath(), suffix));
    // out is set only after every byte is written and flushed, so a failure leaves it unchanged,
    // and the incomplete file is removed when the local pointer goes.
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush())
        return false;
    // Closing leaves the file on disk under its name; it is deleted with the QTemporaryFile
    // object.
    file->close();
    out.file = std::move(file);
    return true;
}

}  // namespace

QString PickedPicture::path() const
{
    return file ? file->fileName() : QString();
}

void setPictureChooser(PictureChooser chooser)
{
    chooserOverride() = std::move(chooser);
}

std::optional<PictureProblem> preparePicture(const QString &path, int maxSide, int quality,
                                             PickedPicture &out)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return PictureProblem::notAnImage;
    // Checked before reading, so that an oversized file is not loaded into memory; exactly 5242880
    // bytes still pass.
    if (source.size() > kPictureMaxBytes)
        return PictureProblem::tooLarge;
    const QByteArray bytes = source.readAll();

    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // The format comes from the bytes, so the extension of the chosen file plays no part.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (format != "png" && format != "jpeg" && format != "jpg" && format != "webp") {
        // Without a WebP decoder the picture goes as chosen: the server takes WebP.
        if (isWebp(bytes) && writeTemporary(bytes, QStringLiteral("webp"), out))
            return std::nullopt;
        return PictureProblem::notAnImage;
    }
    // Applies the orientation stored in the picture's metadata and must be set before read(): the
    // new JPEG is drawn from the pixels alone and would lose it.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return PictureProblem::notAnImage;
    // With a maxSide of 1600, 4000 by 3000 becomes 1600 by 1200, while 800 by 600 stays as it is.
    if (image.width() > maxSide || image.height() > maxSide)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // JPEG has no transparency: what was transparent turns white.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The painter is a temporary, so painting has ended before flat is encoded and moved.
    QPainter(&flat).drawImage(0, 0, image);

    QByteArray jpeg;
    QBuffer target(&jpeg);
    target.open(QIODevice::WriteOnly);
    if (!flat.save(&target, "JPEG", quality) || !writeTemporary(jpeg, QStringLiteral("jpg"), out))
        return PictureProblem::notAnImage;
    out.preview = std::move(flat);
    return std::nullopt;
}

QCoro::Task<QString> choosePicture(QWidget *context)
{
    const PictureChooser chooser = chooserOverride();
    return chooser ? chooser(context) : chooseWithPlugin(context);
}

QCoro::Task<PicturePick> pickPicture(QWidget *context, int maxSide, int quality)
{
    QCoro::Task<QString> choosing = choosePicture(context);
    const QString path = co_await std::move(choosing);
    // A cancelled choice and a failed plugin call both give an empty path and end here with
    // neither a picture nor a problem.
    if (path.isEmpty())
        co_return PicturePick{};
    PickedPicture picture;
    if (const std::optional<PictureProblem> problem =
            preparePicture(path, maxSide, quality, picture))
        co_return PicturePick{.picture = std::nullopt, .problem = problem};
    co_return PicturePick{.picture = std::move(picture), .problem = std::nullopt};
}

}  // namespace vorna
