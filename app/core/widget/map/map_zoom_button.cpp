/*
 * Paints the button and keeps its texts in the current language. The constructor fixes the size
 * and reads the texts, and changeEvent() reads them again when the language or the parent changes.
 * Presses and the callback are left to KitPressable.
 */
#include "map_zoom_button.h"

#include "core/widget/kit/vorna_icon.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

constexpr qreal kZoomIconSize = 20;
constexpr qreal kZoomPadding = 6;
constexpr qreal kZoomRadius = 6;
// Room around the face for its elevation-2 shadow.
constexpr qreal kZoomShadowMargin = 2;
const QColor kZoomIconColor(0, 0, 0, 222);  // black at 87 %
const QColor kZoomShadowColor(0, 0, 0, 46);

}  // namespace

MapZoomButton::MapZoomButton(Direction direction, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_direction(direction)
{
    // 20 for the icon, 12 for padding and 4 for the shadow margin make a 36-pixel square.
    const int side = int(kZoomIconSize + 2 * kZoomPadding + 2 * kZoomShadowMargin);
    setFixedSize(side, side);
    readTexts();
}

QSize MapZoomButton::sizeHint() const
{
    return size();
}

void MapZoomButton::readTexts()
{
    // Without localizations the texts stay as they are; a later change of parent or language tries
    // again.
    if (!AppLocalizations::of(this))
        return;
    const QString text = m_direction == Direction::in ? l10n::zoomIn(this) : l10n::zoomOut(this);
    setAccessibleName(text);
    setToolTip(text);
}

void MapZoomButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        readTexts();
    KitPressable::changeEvent(event);
}

void MapZoomButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The face sits one pixel above the middle, 32 by 32 with 1 pixel free above and 3 below,
    // since the shadow falls downwards.
    const QRectF face = QRectF(rect()).adjusted(kZoomShadowMargin, kZoomShadowMargin - 1,
                                                -kZoomShadowMargin, -kZoomShadowMargin - 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kZoomShadowColor);
    // Drawn before the face, which covers all but its edge; it ends at 35 of the 36 pixels, so the
    // widget does not clip it.
    painter.drawRoundedRect(face.translated(0, 1.5).adjusted(-0.5, -0.5, 0.5, 0.5),
                            kZoomRadius + 0.5, kZoomRadius + 0.5);
    painter.setBrush(VornaColors::white);
    painter.drawRoundedRect(face, kZoomRadius, kZoomRadius);
    paintVornaIcon(
        painter, face,
        VornaIcon{m_direction == Direction::in ? QStringLiteral("add") : QStringLiteral("remove")},
        kZoomIconSize, kZoomIconColor);
    paintFocusRing(painter, face, kZoomRadius, kZoomIconColor);
}

}  // namespace vorna
