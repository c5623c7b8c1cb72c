#pragma once

#include <QCoro/QCoroTask>

#include <QString>
#include <QStringList>

#include <optional>

namespace vorna {

// Why a chosen file gave no reading: it is no picture Qt can read, or it is larger than
// kQrPictureMaxBytes or kQrPictureMaxPixels.
enum class QrPictureProblem { notAnImage, tooLarge };

struct QrPictureReading final
{
    // The raw texts of the QR codes found, in the order found; empty when there is none.
    QStringList codes{};
    std::optional<QrPictureProblem> problem{};

    bool operator==(const QrPictureReading &) const = default;
};

inline constexpr qint64 kQrPictureMaxBytes = 5 * 1024 * 1024;
// A photo of 40 megapixels still reads; a small file that unpacks into a larger picture
// is refused before it is decoded.
inline constexpr qint64 kQrPictureMaxPixels = 40'000'000;

// The still-picture QR reader: reads the QR codes (QR only) of the picture file at path on
// the calling thread.
QrPictureReading readQrPictureNow(const QString &path);

// The same on a worker thread of the global pool; completes on the calling thread.
QCoro::Task<QrPictureReading> readQrPicture(QString path);

}  // namespace vorna
