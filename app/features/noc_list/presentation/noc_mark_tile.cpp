/*
 * Shows one stored mark and lets the user replace or remove it. The constructor builds the widgets
 * and, for a stored mark, starts loadImage(). upload() passes the chosen file through
 * preparedPicture() before writing it, and both upload() and remove() share m_busy so that one
 * write runs at a time. After a successful write the tile leaves its picture and stored flag as
 * they were and relies on the reload callback to bring in the new state.
 */
#include "noc_mark_tile.h"

#include "features/noc_list/presentation/noc_list_files.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/network/message_code.h"
#include "core/network/multipart_form.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

namespace vorna {

// The stored mark, fitted whole in the box it is given and centred: it never asks for more
// width than the tile has.
class NocMarkPicture final : public QWidget
{
public:
    void setPicture(QPixmap picture)
    {
        m_picture = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_picture.isNull())
            return;
        // Small pictures are enlarged as well as large ones reduced. A 360 by 120 picture in a 200
        // by 72 box would need a width of 216 at full height, so the width decides and it becomes
        // 200 by 66.
        const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), fitted);
        target.moveCenter(rect().center());
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, m_picture);
    }

private:
    QPixmap m_picture;
};

namespace {

constexpr int kMarkBoxHeight = 72;
constexpr int kMarkPlaceholder = 32;

// One picture for one mark; the same bytes again are the same write.
struct NocMarkUploadWrite final
{
    using Value = bool;
    NocListRepository repository;
    QString dealerId;
    NocMark mark = NocMark::signature;
    QByteArray bytes;
    QString fileName;

    // The hash tells two pictures for the same mark apart. The file name and the dealer are left
    // out: a renamed copy gives the same figures, and a tile serves one dealer for its whole life.
    QString figures() const
    {
        return nocMarkName(mark) + u'|' +
               QString::fromLatin1(
                   QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<Value> send(WriteAttempt) const
    {
        // The copy lives in the coroutine's frame, so the repository object the call is made on
        // lasts until the await ends.
        const NocListRepository writer = repository;
        co_await writer.uploadMark(dealerId, mark, bytes, fileName);
        // Reached only when the upload came back without throwing; the value carries nothing else.
        co_return true;
    }
};

struct NocMarkRemoveWrite final
{
    using Value = bool;
    NocListRepository repository;
    QString dealerId;
    NocMark mark = NocMark::signature;

    QString figures() const { return nocMarkName(mark); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<Value> send(WriteAttempt) const
    {
        const NocListRepository writer = repository;
        co_await writer.removeMark(dealerId, mark);
        co_return true;
    }
};

}  // namespace

// Judges the type by the bytes and not by the file's extension, then decodes even a narrow
// picture, so that one which is recognised but broken is refused here.
std::optional<QByteArray> NocMarkTile::preparedPicture(const QByteArray &bytes)
{
    const QByteArray type = MultipartForm::pictureContentType(bytes);
    const bool png = type == "image/png";
    if (!png && type != "image/jpeg")
        return std::nullopt;
    QImage image;
    if (!image.loadFromData(bytes, png ? "PNG" : "JPEG"))
        return std::nullopt;
    // The original bytes go out untouched, which spares a JPEG a second lossy encoding. Only the
    // width is limited: 800 by 4000 passes as it is, while 2400 by 900 becomes 1200 by 450.
    if (image.width() <= kMaxWidth)
        return bytes;
    const QImage scaled = image.scaledToWidth(kMaxWidth, Qt::SmoothTransformation);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // For PNG, -1 means the encoder's default; JPEG is written at quality 90.
    if (!scaled.save(&buffer, png ? "PNG" : "JPEG", png ? -1 : 90))
        return std::nullopt;
    return out;
}

NocMarkTile::NocMarkTile(TextKey label, NocMark mark, bool stored, QString dealerId,
                         NocListRepository repository, std::function<QCoro::Task<void>()> reload,
                         QWidget *parent)
    : QWidget(parent)
    , m_mark(mark)
    , m_stored(stored)
    , m_dealerId(std::move(dealerId))
    , m_repository(std::move(repository))
    , m_reload(std::move(reload))
{
    setObjectName(QStringLiteral("nocMark_") + nocMarkName(mark));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s8);
    column->addWidget(new KitText(
        {.key = std::move(label), .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}));
    auto *box = new QWidget;
    box->setFixedHeight(kMarkBoxHeight);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    m_picture = new NocMarkPicture;
    // The picture's own size must not push the tile wider, so the layout ignores its hints. It
    // shares the box with the placeholder, and one of the two is hidden at a time.
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_picture->hide();
    boxLayout->addWidget(m_picture);
    m_placeholder = new KitGlyph(VornaIcon{QStringLiteral("draw")}, kMarkPlaceholder,
                                 ColorRole::textSecondary);
    boxLayout->addWidget(m_placeholder, 0, Qt::AlignCenter);
    column->addWidget(box);
    m_upload = new CusButton({.labelKey = stored ? &l10n::nocReplaceBtn : &l10n::nocUploadBtn,
                              .variant = CusButtonVariant::link,
                              .onPressed = [this] { launch(upload()); }});
    m_upload->setObjectName(QStringLiteral("nocMarkUpload"));
    column->addWidget(m_upload, 0, Qt::AlignLeft);
    // Without a stored mark m_remove stays null, which is why setBusy() tests it.
    if (stored) {
        m_remove = new CusButton({.labelKey = &l10n::revokeStaffAction,
                                  .variant = CusButtonVariant::link,
                                  .onPressed = [this] { launch(remove()); },
                                  .textColor = ColorRole::danger});
        m_remove->setObjectName(QStringLiteral("nocMarkRemove"));
        column->addWidget(m_remove, 0, Qt::AlignLeft);
    }
    // Started last, because showImage() needs both the picture and the placeholder.
    if (stored)
        launch(loadImage());
}

void NocMarkTile::showImage()
{
    QPixmap pixmap;
    // Bytes that cannot be decoded are treated like no bytes: the placeholder stays.
    if (!m_image.isEmpty() && pixmap.loadFromData(m_image)) {
        m_picture->setPicture(std::move(pixmap));
        m_picture->show();
        m_placeholder->hide();
    } else {
        m_picture->hide();
        m_placeholder->show();
    }
}

void NocMarkTile::setBusy(bool busy)
{
    m_busy = busy;
    // The arguments are passed as a whole set, so label, variant and handler must be kept in step
    // with the constructor's. The upload button shows the busy look during a removal too; the
    // remove button is only disabled.
    m_upload->setArgs({.labelKey = m_stored ? &l10n::nocReplaceBtn : &l10n::nocUploadBtn,
                       .variant = CusButtonVariant::link,
                       .disabled = busy,
                       .busy = busy,
                       .onPressed = [this] { launch(upload()); }});
    if (m_remove) {
        m_remove->setArgs({.labelKey = &l10n::revokeStaffAction,
                           .variant = CusButtonVariant::link,
                           .disabled = busy,
                           .onPressed = [this] { launch(remove()); },
                           .textColor = ColorRole::danger});
    }
}

QCoro::Task<void> NocMarkTile::loadImage()
{
    const Owner owner(this);
    const NocListRepository reader = m_repository.ownedBy(owner);
    auto bytes = co_await owner.attempt(reader.markImage(m_dealerId, m_mark));
    // A failed load raises no message; the placeholder simply remains.
    if (!bytes)
        co_return;
    m_image = std::move(bytes).value();
    showImage();
}

QCoro::Task<void> NocMarkTile::upload()
{
    const Owner owner(this);
    if (m_busy)
        co_return;
    const QString path = NocListFiles::picturePath()(this);
    if (path.isEmpty())
        co_return;
    QFile file(path);
    // One byte beyond the limit is enough to tell that a file is too large without reading all of
    // it; a file exactly at the limit passes. A file that cannot be opened gives no bytes, fails
    // in preparedPicture() and ends in the same message.
    const QByteArray picked = file.open(QIODevice::ReadOnly)
                                  ? file.read(MultipartForm::kMaxFileBytes + 1)
                                  : QByteArray();
    const std::optional<QByteArray> prepared =
        picked.size() > MultipartForm::kMaxFileBytes ? std::nullopt : preparedPicture(picked);
    if (!prepared) {
        showSnack(this, l10n::nocMarkInvalidType(this), SnackType::error);
        co_return;
    }
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        name = QStringLiteral("mark.jpg");
    setBusy(true);
    NocMarkUploadWrite write{m_repository, m_dealerId, m_mark, *prepared, name};
    const WriteResult<bool> sent = co_await m_uploadIntent.run(owner, std::move(write));
    if (!sent.written()) {
        // Cleared on failure as well, otherwise both buttons would stay disabled and the user
        // could not try again.
        setBusy(false);
        showSnack(this, messageCode(sent.code(), this), SnackType::error);
        co_return;
    }
    // The callback is copied into the coroutine's frame so that it outlives the tile, should the
    // reload replace the tile while it runs. For the same reason the busy state is cleared before
    // the call and the tile is not touched after it.
    std::function<QCoro::Task<void>()> reload = m_reload;
    setBusy(false);
    co_await owner.call(reload());
}

QCoro::Task<void> NocMarkTile::remove()
{
    const Owner owner(this);
    if (m_busy)
        co_return;
    setBusy(true);
    NocMarkRemoveWrite write{m_repository, m_dealerId, m_mark};
    const WriteResult<bool> removed = co_await m_removeIntent.run(owner, std::move(write));
    // Unlike upload(), a failed removal shows one general message whatever the code.
    if (!removed.written()) {
        setBusy(false);
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
        co_return;
    }
    std::function<QCoro::Task<void>()> reload = m_reload;
    setBusy(false);
    co_await owner.call(reload());
}

}  // namespace vorna
