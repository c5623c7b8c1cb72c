/*
 * Reads the QR codes out of a picture file, refusing unsuitable files in stages: file size, image
 * content, declared pixels, decoded pixels. The synchronous function does all the work and reports
 * a refusal as a problem value. The coroutine only moves that call to a pool thread and brings its
 * result or exception back through a shared promise.
 */
#include "qr_picture_reader.h"

#include "core/utils/background_pool.h"

// The decoder's texts as UTF-8.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <QCoro/QCoroFuture>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace vorna {

QrPictureReading readQrPictureNow(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {.codes = {}, .problem = QrPictureProblem::notAnImage};
    if (file.size() > kQrPictureMaxBytes)
        return {.codes = {}, .problem = QrPictureProblem::tooLarge};
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return {.codes = {}, .problem = QrPictureProblem::notAnImage};
    const QSize size = reader.size();
    // Multiplied in 64 bits, as two large int sides could overflow. A header of 10000 by 5000
    // gives 50,000,000, above the limit of 40,000,000. A format may declare no size, so the check
    // is repeated after decoding.
    if (size.isValid() && qint64(size.width()) * size.height() > kQrPictureMaxPixels)
        return {.codes = {}, .problem = QrPictureProblem::tooLarge};
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return {.codes = {}, .problem = QrPictureProblem::notAnImage};
    if (qint64(image.width()) * image.height() > kQrPictureMaxPixels)
        return {.codes = {}, .problem = QrPictureProblem::tooLarge};
    // What is transparent reads as white, as the code would be shown on a screen.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        image = std::move(flat);
    }
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The view borrows the pixels of grey, which must stay alive until ReadBarcodes returns; the
    // stride is passed because QImage pads its rows.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    QrPictureReading reading;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid())
            reading.codes.append(QString::fromStdString(result.text()));
    }
    return reading;
}

QCoro::Task<QrPictureReading> readQrPicture(QString path)
{
    // QPromise can only be moved; the shared pointer lets a copyable lambda hold it.
    auto promise = std::make_shared<QPromise<QrPictureReading>>();
    QFuture<QrPictureReading> future = promise->future();
    promise->start();
    backgroundPool().start([promise, path = std::move(path)] {
        try {
            promise->addResult(readQrPictureNow(path));
        } catch (...) {
            // Stored here, the exception is thrown again at the co_await instead of escaping on
            // the pool thread.
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    co_return co_await future;
}

}  // namespace vorna
