/*
 * Turns an image file into a JPEG held in memory by decoding, shrinking, flattening and encoding
 * it in turn; a failed decode or encode gives nothing.
 */
#include "admin_banner_picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace vorna {

std::optional<AdminBannerPicture> AdminBannerPicture::read(const QString &filePath)
{
    QImageReader reader(filePath);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // Only wider pictures are scaled, keeping their proportions: 4800 x 1000 becomes 2400 x 500.
    if (image.width() > kMaxBannerWidth)
        image = image.scaledToWidth(kMaxBannerWidth, Qt::SmoothTransformation);
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    // The temporary painter ends with this statement, so the image is complete before save() reads
    // it.
    QPainter(&opaque).drawImage(0, 0, image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!opaque.save(&buffer, "JPEG", kQuality))
        return std::nullopt;
    const QString base = QFileInfo(filePath).completeBaseName();
    return AdminBannerPicture{
        .fileName = base.isEmpty() ? QStringLiteral("banner.jpg") : base + QStringLiteral(".jpg"),
        .jpeg = std::move(bytes)};
}

}  // namespace vorna
