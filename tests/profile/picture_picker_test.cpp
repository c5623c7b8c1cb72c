// Preparing a chosen picture for upload: refused files, scaling and encoding.
#include "core/openers/picture_picker.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

TEST(PicturePickerTest, RefusesWhatIsNoPictureOrTooLargeAndScalesTheRest)
{
    QTemporaryDir folder;
    // The QFile closes when the lambda returns, so the bytes are on disk before preparePicture
    // opens the path.
    const auto write = [&folder](const char *name, const QByteArray &bytes) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const auto picture = [&folder](const char *name, QSize size, const char *format) {
        QImage image(size, QImage::Format_ARGB32);
        // Half-transparent blue: the PNG rows carry an alpha channel, which JPEG cannot hold, and
        // must still come out as JPEG.
        image.fill(QColor(0, 0, 255, 128));
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    };
    // The limit of 1024 applies to the longer side and the ratio is kept: 2000x1000 becomes
    // 1024x512, and 300x3000 becomes 102x1024 (102.4 cut to a whole pixel). 100x50 is under the
    // limit and stays. The WebP row passes its length, 16, because its bytes contain zeros that
    // would otherwise end the string.
    const struct
    {
        const char *name;
        QString path;
        std::optional<PictureProblem> problem;
        QSize prepared;  // empty: sent as chosen
    } cases[] = {
        {"text", write("notes.png", "hello"), PictureProblem::notAnImage, {}},
        {"missing", folder.filePath(QStringLiteral("gone.png")), PictureProblem::notAnImage, {}},
        {"over 5 MB",
         write("big.jpg", QByteArray(kPictureMaxBytes + 1, 'x')),
         PictureProblem::tooLarge,
         {}},
        {"wide PNG", picture("wide.png", {2000, 1000}, "PNG"), std::nullopt, {1024, 512}},
        {"tall JPEG", picture("tall.jpg", {300, 3000}, "JPEG"), std::nullopt, {102, 1024}},
        {"small, not enlarged", picture("small.png", {100, 50}, "PNG"), std::nullopt, {100, 50}},
        {"WebP without a decoder",
         write("gate.webp", QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16)),
         std::nullopt,
         {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        PickedPicture prepared;
        EXPECT_EQ(preparePicture(testCase.path, 1024, 85, prepared), testCase.problem);
        // A refused file leaves the output without a path, so there is nothing more to read and
        // the case ends here.
        if (testCase.problem) {
            EXPECT_TRUE(prepared.path().isEmpty());
            continue;
        }
        ASSERT_FALSE(prepared.path().isEmpty());
        // A file sent as chosen has a path but no preview; this stub is a bare header with no
        // pixels to compare.
        if (testCase.prepared.isEmpty()) {
            EXPECT_TRUE(prepared.preview.isNull());
            continue;
        }
        QImageReader reader(prepared.path());
        EXPECT_EQ(reader.format(), "jpeg");
        EXPECT_EQ(reader.read().size(), testCase.prepared);
        EXPECT_EQ(prepared.preview.size(), testCase.prepared);
    }
}

}  // namespace
}  // namespace vorna::test
