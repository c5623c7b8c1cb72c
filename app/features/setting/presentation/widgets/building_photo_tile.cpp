/*
 * Shows a building's photo in one of three ways. A picked image and the placeholder are painted by
 * the tile itself, while a stored photo is an ImageBuilder child laid over it. show() decides
 * which applies and creates or deletes that child. setBusy() switches the veil, the flame and the
 * taps together.
 */
#include "building_photo_tile.h"

#include "core/frame/image_builder.h"
#include "core/illustration/igniting_flame.h"
#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"
#include "core/widget/kit/vorna_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

constexpr qreal kPhotoTileRadius = 12;
constexpr qreal kPhotoTileFlame = 32;
constexpr qreal kPhotoVeilOpacity = 0.35;

}  // namespace

BuildingPhotoTile::BuildingPhotoTile(std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_flame(new IgnitingFlame(kPhotoTileFlame, QColor(Qt::white), this))
{
    setFixedHeight(kTileHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_flame->hide();
}

// A picked image wins over the stored address. Both are kept, so a later call without a picked
// image brings the stored photo back.
void BuildingPhotoTile::show(const QImage &picked, const QString &storedUrl)
{
    m_picked = picked;
    const bool changed = storedUrl != m_stored;
    m_stored = storedUrl;
    const bool wantPhoto = picked.isNull() && !storedUrl.isEmpty();
    // The photo child must go when it is not wanted, because children are drawn above what
    // paintEvent() paints and it would cover the picked image. A changed address also needs a new
    // child, while the same address keeps the present one.
    if (changed || !wantPhoto) {
        delete m_photo;
        m_photo = nullptr;
    }
    if (wantPhoto && !m_photo) {
        m_photo = new ImageBuilder(
            {.url = storedUrl, .height = qreal(kTileHeight), .borderRadius = kPhotoTileRadius},
            this);
        m_photo->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Placed by hand, since no layout holds it and resizeEvent() acts only on later size
        // changes.
        m_photo->setGeometry(rect());
        m_photo->show();
        // A new child starts on top of its siblings, so the flame is lifted above it again.
        m_flame->raise();
    }
    update();
}

BuildingPhotoTile::Shows BuildingPhotoTile::shows() const
{
    if (!m_picked.isNull())
        return Shows::picked;
    return m_stored.isEmpty() ? Shows::placeholder : Shows::stored;
}

void BuildingPhotoTile::setBusy(bool busy)
{
    m_busy = busy;
    m_flame->setVisible(busy);
    // A busy tile takes no taps, which keeps a second pick from starting during an upload.
    setTapEnabled(!busy);
    update();
}

void BuildingPhotoTile::setAddText(const QString &text)
{
    m_addText = text;
    update();
}

void BuildingPhotoTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(box, kPhotoTileRadius, kPhotoTileRadius);
    painter.fillPath(clip, colors.surfaceSubtle);
    if (!m_picked.isNull()) {
        // Fills the tile, cut to it.
        painter.save();
        painter.setClipPath(clip);
        // Scales until both sides are covered, then centres the result. A 400x100 picture in a
        // 300x130 tile becomes 520x130 and starts at x = -110, so 110 px are cut on each side.
        const QSize scaled = m_picked.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(
            QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled),
            m_picked);
        painter.restore();
    } else if (m_stored.isEmpty()) {
        painter.setPen(QPen(colors.border, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(clip);
        const QColor ink =
            readableOn(colors.primaryOnSurface, colors.surfaceSubtle, colors.textContrast);
        // Icon and text sit around the middle: at height 130 the icon box spans 31 to 63 and the
        // text starts at 67.
        paintVornaIcon(painter, QRectF(0, height() / 2.0 - 34, width(), 32),
                       {.name = QStringLiteral("add_a_photo")}, 28, ink);
        const TextStyle style = smMedium(ink);
        painter.setFont(fontOf(style));
        painter.setPen(style.color);
        painter.drawText(QRectF(8, height() / 2.0 + 2, width() - 16, height() / 2.0 - 8),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_addText);
    }
    if (m_busy) {
        QColor veil(Qt::black);
        veil.setAlphaF(kPhotoVeilOpacity);
        painter.fillPath(clip, veil);
    }
    paintFocusRing(painter, box, kPhotoTileRadius);
}

void BuildingPhotoTile::resizeEvent(QResizeEvent *event)
{
    KitPressable::resizeEvent(event);
    // The photo and the flame are outside any layout, so each resize must move them.
    if (m_photo)
        m_photo->setGeometry(rect());
    const QSize flame = m_flame->sizeHint();
    m_flame->setGeometry(
        QRect(rect().center() - QPoint(flame.width() / 2, flame.height() / 2), flame));
}

}  // namespace vorna
