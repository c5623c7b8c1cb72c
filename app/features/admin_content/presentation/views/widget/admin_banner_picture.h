#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vorna {

// A picked banner ready for upload: the file's own name with ".jpg", and the picture at
// most kMaxBannerWidth wide as a JPEG of quality 90 (transparency on white).
struct AdminBannerPicture final
{
    static constexpr int kMaxBannerWidth = 2400;
    static constexpr int kQuality = 90;

    QString fileName;
    QByteArray jpeg;

    // None for a file that is no picture.
    static std::optional<AdminBannerPicture> read(const QString &filePath);
};

}  // namespace vorna
