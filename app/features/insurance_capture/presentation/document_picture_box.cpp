/*
 * Paints a picture with rounded corners inside a coloured border. setPicture stores the image and
 * schedules a repaint; paintEvent then works from back to front: a full rounded rectangle for the
 * border, a muted ground over its inside, and the picture if there is one.
 */
#include "document_picture_box.h"

#include "core/theme/vorna_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

constexpr qreal kPictureBorder = 3;
constexpr qreal kPictureOuterRadius = 16;
// The outer radius less the border, 16 - 3 = 13, so the border stays equally thick round the
// corners.
constexpr qreal kPictureInnerRadius = 13;

}  // namespace

DocumentPictureBox::DocumentPictureBox(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DocumentPictureBox::setPicture(QImage picture)
{
    m_picture = std::move(picture);
    update();
}

void DocumentPictureBox::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.accent);
    painter.drawRoundedRect(outer, kPictureOuterRadius, kPictureOuterRadius);
    const QRectF inner =
        outer.adjusted(kPictureBorder, kPictureBorder, -kPictureBorder, -kPictureBorder);
    QPainterPath clip;
    clip.addRoundedRect(inner, kPictureInnerRadius, kPictureInnerRadius);
    // The clip holds for the ground and the picture, so neither paints over the border.
    painter.setClipPath(clip);
    painter.fillRect(inner, theme.surfaceMuted);
    if (m_picture.isNull())
        return;
    // Cover: the picture fills the box, its overflow cut off evenly.
    const QSizeF scaled =
        QSizeF(m_picture.size()).scaled(inner.size(), Qt::KeepAspectRatioByExpanding);
    // A 400 x 200 picture in a 100 x 100 inside scales to 200 x 100, so 50 px are cut off at the
    // left and at the right.
    const QRectF target(inner.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}

}  // namespace vorna
