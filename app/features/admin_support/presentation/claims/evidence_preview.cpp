/*
 * Shows one downloaded document inside a sheet. The constructor builds a header and a stack whose
 * first page is a loader, then launches load(), which fetches the bytes and turns the stack either
 * to a zoomable picture or to a notice. Bytes that arrived but did not decode are kept in m_bytes,
 * and only then is the button made that runs save(). In both coroutines OwnerGone passes out ahead
 * of the catch-all, so no member is touched after it.
 */
#include "evidence_preview.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_icon_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/openers/share_helper.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QBuffer>
#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QSaveFile>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace vorna {

namespace {

constexpr int kPreviewLoaderHeight = 200;
constexpr int kPreviewFlame = 28;
// A share of the window's height, not of the screen's: a window 1000 high leaves the picture at
// most 700.
constexpr qreal kPreviewScreenShare = 0.7;
constexpr qreal kPreviewZoomStep = 1.25;

// A picture that pans by dragging and zooms with Ctrl and the wheel, or + and -.
class ZoomView final : public QGraphicsView
{
public:
    explicit ZoomView(const QImage &image)
    {
        // setScene() does not take ownership, so the scene is given the view as its parent and is
        // deleted with it.
        auto *scene = new QGraphicsScene(this);
        scene->addPixmap(QPixmap::fromImage(image))->setTransformationMode(Qt::SmoothTransformation);
        setScene(scene);
        setDragMode(QGraphicsView::ScrollHandDrag);
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        setFrameShape(QFrame::NoFrame);
        // The zoom keys arrive only while the view has focus, which this policy grants by click or
        // by Tab.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        // Without Ctrl the wheel goes to the base class, which scrolls the picture.
        if (!(event->modifiers() & Qt::ControlModifier))
            return QGraphicsView::wheelEvent(event);
        // The two factors are reciprocal, 1.25 and 0.8, so one step in and one step out return to
        // the same scale.
        zoom(event->angleDelta().y() > 0 ? kPreviewZoomStep : 1 / kPreviewZoomStep);
        event->accept();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Many keyboards carry + as the shifted =, so accepting = lets the key zoom in without
        // Shift.
        if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)
            return zoom(kPreviewZoomStep);
        if (event->key() == Qt::Key_Minus)
            return zoom(1 / kPreviewZoomStep);
        QGraphicsView::keyPressEvent(event);
    }

private:
    void zoom(qreal factor) { scale(factor, factor); }
};

}  // namespace

EvidencePreview::EvidencePreview(QString title, Download download, FileName fileName,
                                 std::function<void()> onClose, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_download(std::move(download))
    , m_fileName(std::move(fileName))
    , m_stack(new QStackedLayout)
    , m_cantPage(new QWidget)
{
    auto *header = new QHBoxLayout;
    header->addWidget(new KitText(
        {.text = title, .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}), 1);
    auto *close = new VornaIconButton(
        {.icon = VornaIcon{QStringLiteral("close")}, .onTap = std::move(onClose)});
    followLanguage(close, [close] { close->setLabel(l10n::close(close)); });
    header->addWidget(close);
    column()->addLayout(header);

    auto *loader = new QWidget;
    loader->setFixedHeight(kPreviewLoaderHeight);
    auto *loaderRow = new QHBoxLayout(loader);
    loaderRow->addWidget(new IgnitingFlame(kPreviewFlame), 0, Qt::AlignCenter);
    // The first page added to a QStackedLayout becomes the current one, so the loader shows until
    // load() picks another.
    m_stack->addWidget(loader);
    // load() later appends the save button to this same column, below the notice.
    auto *cantColumn = new QVBoxLayout(m_cantPage);
    cantColumn->setSpacing(Spacing::s12);
    m_cant = new KitText({.key = &l10n::adminClaimCantPreview,
                          .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                          .alignment = Qt::AlignHCenter});
    cantColumn->addWidget(m_cant);
    m_stack->addWidget(m_cantPage);
    column()->addLayout(m_stack);
    // Launched last, because load() works on the stack and on the layout of m_cantPage, which must
    // both exist by then.
    launch(load());
}

bool EvidencePreview::showsCantPreview() const
{
    return m_stack->currentWidget() == m_cantPage;
}

bool EvidencePreview::showsImage() const
{
    return m_image && m_stack->currentWidget() == m_image;
}

std::optional<QImage> EvidencePreview::decodeImage(const QByteArray &bytes)
{
    // The cap itself still passes: 25 * 1024 * 1024 = 26,214,400 bytes are decoded, one byte more
    // is not.
    if (bytes.isEmpty() || bytes.size() > kMaxImageBytes)
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // No format is named, so the reader goes by the content and a misleading file name makes no
    // difference.
    QImageReader reader(&buffer);
    // The size is asked for before the pixels are decoded, so a huge picture is refused without
    // allocating it. A side of 8192 passes and 8193 does not; a format that cannot tell its size
    // is refused too.
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.width() > kMaxImageSide ||
        size.height() > kMaxImageSide)
        return std::nullopt;
    // A readable header does not promise readable pixels, hence the second check on the result.
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

QCoro::Task<void> EvidencePreview::load()
{
    const Owner owner(this);
    std::optional<QByteArray> bytes;
    try {
        QByteArray read = co_await owner.call(m_download());
        bytes = std::move(read);
    } catch (const OwnerGone &) {
        // This handler has to stand before the catch-all, which would otherwise swallow OwnerGone
        // and let the code below go on using members.
        throw;
    } catch (...) {
        // A failed download leaves no bytes, so it ends at the notice without a save button.
        bytes.reset();
    }
    m_loading = false;
    const std::optional<QImage> image = bytes ? decodeImage(*bytes) : std::nullopt;
    if (image) {
        m_image = new ZoomView(*image);
        // With 700 of room, a picture 300 high may grow from 300 to 700, while one 2000 high is
        // held at exactly 700 and panned.
        const int room = window() ? int(window()->height() * kPreviewScreenShare) : 480;
        m_image->setMaximumHeight(room);
        m_image->setMinimumHeight(qMin(room, image->height()));
        m_stack->addWidget(m_image);
        m_stack->setCurrentWidget(m_image);
        co_return;
    }
    // An empty download succeeded but holds nothing to save, so it gets the plain notice as a
    // failure does.
    if (bytes && !bytes->isEmpty()) {
        m_bytes = std::move(*bytes);
        m_save = new CusButton({.labelKey = &l10n::adminClaimSaveFile,
                                .variant = CusButtonVariant::secondary,
                                .onPressed = [this] { launch(save()); }});
        m_cantPage->layout()->addWidget(m_save);
    }
    m_stack->setCurrentWidget(m_cantPage);
}

QCoro::Task<void> EvidencePreview::save()
{
    const Owner owner(this);
    const QString path = QDir(QDir::tempPath()).filePath(m_fileName(m_bytes));
    // QSaveFile puts the content in place only on commit(), so a failed write leaves an earlier
    // file of the same name whole.
    QSaveFile file(path);
    // A short write counts as a failure; returning without commit() discards what was written.
    if (!file.open(QIODevice::WriteOnly) || file.write(m_bytes) != m_bytes.size() ||
        !file.commit()) {
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
        co_return;
    }
    // Set before sharing, so the path stays known even when the share fails.
    m_savedFile = path;
    bool failed = false;
    try {
        QStringList files{path};
        auto sharing = ShareHelper::shareFiles(std::move(files));
        co_await owner.call(std::move(sharing));
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        failed = true;
    }
    if (failed)
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
}

QCoro::Task<void> EvidencePreview::open(QWidget *context, QString title, Download download,
                                        FileName fileName)
{
    // The builder holds its own copies of the arguments. The preview gets host as its parent, and
    // its close callback holds host by reference.
    const VornaSheetBuilder builder = [title, download, fileName](VornaSheet &host) -> QWidget * {
        return new EvidencePreview(title, download, fileName, [&host] { host.closeSheet(); },
                                   &host);
    };
    const VornaSheetOptions options{.isScrollControlled = true};
    auto showing = showVornaSheet<bool>(context, builder, options);
    co_await std::move(showing);
}

}  // namespace vorna
