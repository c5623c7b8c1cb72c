/*
 * Decodes a PNG once, when it is set, and paints the kept image in the middle of a white box.
 * Repaints and resizes work from that image and fit it anew to the room inside the padding.
 */
#include "stored_signature_view.h"

#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/follow_language.h"
#include "l10n/l10n.h"

#include <QPainter>

namespace vorna {

namespace {

constexpr int kStoredSignaturePadding = 12;

}  // namespace

StoredSignatureView::StoredSignatureView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    followLanguage(this, [this] { setAccessibleName(l10n::mySignatureTitle(this)); });
}

void StoredSignatureView::setPng(const QByteArray &png)
{
    // Bytes that do not decode as PNG give a null image, which also replaces the one shown before.
    m_image = QImage::fromData(png, "PNG");
    update();
}

void StoredSignatureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), VornaColors::white);
    if (!m_image.isNull()) {
        const QRect room = rect().adjusted(kStoredSignaturePadding, kStoredSignaturePadding,
                                           -kStoredSignaturePadding, -kStoredSignaturePadding);
        // The image is drawn at twice the size it was signed at.
        QSize fitted = m_image.size() / 2;
        // Shrinks only, never enlarges. In a 400 by 200 box the room is 376 by 176: an image of
        // 1000 by 200 halves to 500 by 100, which is too wide and becomes 376 by 75.
        if (fitted.width() > room.width() || fitted.height() > room.height())
            fitted.scale(room.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(), fitted);
        target.moveCenter(room.center());
        painter.drawImage(target, m_image);
    }
    painter.setPen(VornaTheme::of(this).border);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace vorna
