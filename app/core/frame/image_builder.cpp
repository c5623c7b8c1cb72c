/*
 * Shows an image from a URL or a bundled asset, with a placeholder while it loads and a fallback
 * when it fails. load() picks the source; an asset is decoded at once, while a URL passes through
 * loadNetwork() and fetch() and is decoded when the bytes arrive. Both routes end in decode() or
 * fail(), and setPhase() then switches between the child views and the painted image. The image is
 * kept in device pixels and converted to logical ones for the size hint and painting.
 */
#include "image_builder.h"

#include "core/illustration/asset_bundle.h"
#include "core/network/network_stack.h"
#include "core/illustration/igniting_flame.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_colors.h"
#include "core/utils/connection_gate.h"
#include "frame_text.h"
#include "kit_glyph.h"

#include <QBuffer>
#include <QFile>
#include <QFuture>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace vorna {

namespace {

// An extent that reaches this many device pixels is treated as not given.
constexpr qreal kMaxDecodeExtent = 100000;
// The wrapper lets the child keep its own size in the middle while the builder stretches the
// wrapper over its whole area.
QWidget *centred(QWidget *child, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

// Returns where the image goes, centred on the box, and the result may be larger than the box. For
// a 200x100 image in a 100x100 box, cover keeps 200x100 and starts at x -50, while contain gives
// 100x50 starting at y 25.
QRectF fitted(ImageFit fit, const QSizeF &image, const QRectF &box)
{
    if (image.isEmpty())
        return box;
    QSizeF size = image;
    switch (fit) {
    case ImageFit::fill:
        return box;
    case ImageFit::cover:
        size = image.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        break;
    case ImageFit::contain:
        size = image.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    case ImageFit::scaleDown:
        // A smaller image keeps its own size; scaleDown never enlarges.
        if (image.width() > box.width() || image.height() > box.height())
            size = image.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    }
    return {box.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

}  // namespace

ImageBuilder::ImageBuilder(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    // An infinite or negative extent is ignored, which leaves that side to the layout.
    if (m_args.width && std::isfinite(*m_args.width) && *m_args.width >= 0)
        setFixedWidth(int(std::round(*m_args.width)));
    if (m_args.height && std::isfinite(*m_args.height) && *m_args.height >= 0)
        setFixedHeight(int(std::round(*m_args.height)));
    // An asset is read and decoded within this call, so the phase may already be final when the
    // constructor returns.
    load();
}

ImageBuilder::~ImageBuilder()
{
    // Abandoned: its answer no longer reaches this builder.
    if (m_fetch) {
        QObject::disconnect(m_fetch, nullptr, this, nullptr);
        m_fetch->deleteLater();
    }
}

std::optional<int> ImageBuilder::decodeExtent(std::optional<qreal> extent, qreal devicePixelRatio)
{
    if (!extent || !std::isfinite(*extent) || *extent <= 0)
        return std::nullopt;
    // Layout units become device pixels: 120 at a ratio of 1.5 decodes to 180.
    const qreal pixels = *extent * devicePixelRatio;
    if (!std::isfinite(pixels) || pixels >= kMaxDecodeExtent)
        return std::nullopt;
    return int(std::round(pixels));
}

QSize ImageBuilder::decodeSize(const QSize &original) const
{
    const qreal ratio = devicePixelRatioF();
    const std::optional<int> width = decodeExtent(m_args.width, ratio);
    const std::optional<int> height = decodeExtent(m_args.height, ratio);
    if (width && height)
        return {std::max(1, *width), std::max(1, *height)};
    if (original.isEmpty())
        return {};
    // One given side sets the other from the original's proportions: width 120 at ratio 2 with an
    // original of 400x200 gives 240x120. The floor of 1 keeps a very flat image from rounding to
    // zero.
    if (width)
        return {std::max(1, *width),
                std::max(1, int(std::round(qreal(*width) * original.height() / original.width())))};
    if (height)
        return {std::max(1, int(std::round(qreal(*height) * original.width() / original.height()))),
                std::max(1, *height)};
    // An empty size tells decode() to set no scaling.
    return {};
}

void ImageBuilder::load()
{
    // A URL wins over an asset when both are set; with neither, the fallback is shown.
    if (!m_args.url.isEmpty()) {
        loadNetwork();
        return;
    }
    if (!m_args.asset.isEmpty()) {
        const QString path = AssetBundle::path(m_args.asset);
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            fail();
            return;
        }
        decode(file);
        return;
    }
    fail();
}

void ImageBuilder::loadNetwork()
{
    const QUrl url(m_args.url);
    const QString scheme = url.scheme().toLower();
    // Other schemes, a missing one included, fail here before any request or placeholder is made.
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        fail();
        return;
    }
    QWidget *placeholder =
        m_args.placeholder ? m_args.placeholder : new IgnitingFlame(st::loader.page);
    m_placeholder = centred(placeholder, this);
    setPhase(Phase::loading);

    // The first images of a launch wait for the TLS roots being read beside the first frame.
    if (QFuture<void> roots = connectionsReady(); !roots.isFinished()) {
        // With this as context, the continuation runs in the widget's thread and is dropped if the
        // widget is destroyed first.
        roots.then(this, [this, url] { fetch(url); });
        return;
    }
    fetch(url);
}

void ImageBuilder::fetch(const QUrl &url)
{
    NetworkStack *stack = networkStack();
    if (!stack) {
        fail();
        return;
    }
    m_fetch = stack->fetchImage(url, this, [this](std::optional<QByteArray> bytes) {
        // Cleared before anything else, so the destructor doesn't touch a request that has already
        // answered.
        m_fetch = nullptr;
        if (!bytes) {
            fail();
            return;
        }
        // The buffer reads straight from bytes, which is enough because decode() finishes reading
        // before this callback returns.
        QBuffer buffer(&*bytes);
        buffer.open(QIODevice::ReadOnly);
        decode(buffer);
    });
}

void ImageBuilder::decode(QIODevice &device, const QString &format)
{
    QImageReader reader(&device, format.toLatin1());
    reader.setAutoTransform(true);
    const QSize scaled = decodeSize(reader.size());
    // Scaling has to be set before read(), so that the reader delivers the reduced image rather
    // than the full one.
    if (!scaled.isEmpty())
        reader.setScaledSize(scaled);
    QImage image = reader.read();
    if (image.isNull()) {
        fail();
        return;
    }
    m_image = std::move(image);
    setPhase(Phase::loaded);
    // sizeHint() now follows the image instead of the loader's size, so the layout has to ask
    // again.
    updateGeometry();
}

void ImageBuilder::fail()
{
    // The fallback is built on the first failure only and reused after that.
    if (!m_fallback) {
        QWidget *fallback = m_args.errorWidget
                                ? m_args.errorWidget
                                : new KitGlyph({QStringLiteral("hide_image"), true},
                                               st::imageFallback.icon, ColorRole::amberDeep);
        m_fallback = centred(fallback, this);
    }
    setPhase(Phase::failed);
}

void ImageBuilder::setPhase(Phase phase)
{
    m_phase = phase;
    if (m_placeholder)
        m_placeholder->setVisible(phase == Phase::loading);
    if (m_fallback)
        m_fallback->setVisible(phase == Phase::failed);
    // No layout manages these views, so their geometry is set by hand here and again in
    // resizeEvent(). A view created since the last resize gets its size from this loop.
    for (QWidget *view : {m_placeholder, m_fallback}) {
        if (view)
            view->setGeometry(rect());
    }
    update();
}

QSize ImageBuilder::sizeHint() const
{
    // Back to logical units: 240 device pixels at ratio 2 ask for 120.
    if (!m_image.isNull())
        return (QSizeF(m_image.size()) / devicePixelRatioF()).toSize();
    return {st::loader.page * 2, st::loader.page * 2};
}

void ImageBuilder::paintEvent(QPaintEvent *)
{
    if (m_phase != Phase::loaded)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    // fitted() may return a rectangle larger than the box, so painting is clipped either way, to
    // the rounded shape or to the plain box.
    if (m_args.borderRadius && *m_args.borderRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(box, *m_args.borderRadius, *m_args.borderRadius);
        painter.setClipPath(clip);
    } else {
        painter.setClipRect(box);
    }
    const QSizeF logical = QSizeF(m_image.size()) / devicePixelRatioF();
    painter.drawImage(fitted(m_args.fit, logical, box), m_image);
}

void ImageBuilder::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QWidget *view : {m_placeholder, m_fallback}) {
        if (view)
            view->setGeometry(rect());
    }
}

}  // namespace vorna
