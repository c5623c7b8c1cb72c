#pragma once

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTemporaryFile;
class QWidget;

namespace vorna {

// Why a chosen file is not taken: it is no PNG, JPEG or WebP picture, or it is larger
// than the server accepts.
enum class PictureProblem { notAnImage, tooLarge };

// A picture ready for upload: a JPEG (or the WebP as chosen, where no WebP decoder is
// installed) in a temporary file that lives as long as the value.
struct PickedPicture final
{
    std::shared_ptr<QTemporaryFile> file;
    QImage preview;  // the scaled picture; null for a WebP passed on as chosen

    QString path() const;
};

struct PicturePick final
{
    std::optional<PickedPicture> picture{};  // none: nothing chosen, or a problem
    std::optional<PictureProblem> problem{};
};

// The largest file the server takes, before scaling.
inline constexpr qint64 kPictureMaxBytes = 5 * 1024 * 1024;

// The file chooser for pictures (PNG, JPEG, WebP) over context's window; completes with
// the chosen path, or empty when the user cancels. Tests replace it.
using PictureChooser = std::function<QCoro::Task<QString>(QWidget *context)>;
// Null restores the image picker of the file-selection plugin.
void setPictureChooser(PictureChooser chooser);

// Asks the chooser (the file-selection plugin's picture dialog unless replaced) for one
// picture file; empty when the user cancels.
QCoro::Task<QString> choosePicture(QWidget *context);

// Reads the file at path as a picture, scales it to fit maxSide by maxSide (never
// enlarging) and encodes it as a JPEG of quality.
std::optional<PictureProblem> preparePicture(const QString &path, int maxSide, int quality,
                                             PickedPicture &out);

// Asks the chooser for one picture and prepares it.
QCoro::Task<PicturePick> pickPicture(QWidget *context, int maxSide, int quality);

}  // namespace vorna
