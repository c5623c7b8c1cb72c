/*
 * Shows one advertisement picture inside a pressable widget and draws a focus ring around it. A
 * resize or a change of focus goes to the base class first and then through placePicture(), which
 * sizes the picture and asks for a repaint, so the ring and the room left for it stay in step.
 */
#include "ad_banner.h"

#include "core/frame/image_builder.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vorna {

namespace {

bool isRemoteImage(const QString &path)
{
    return path.startsWith(QLatin1String("https://")) || path.startsWith(QLatin1String("http://"));
}

}  // namespace

AdBanner::AdBanner(Args args, QWidget *parent)
    : KitPressable(args.onTap, parent)
    , m_args(std::move(args))
    , m_picture(new ImageBuilder(
          {.url = isRemoteImage(m_args.item.imagePath) ? m_args.item.imagePath : QString(),
           .asset = isRemoteImage(m_args.item.imagePath) ? QString() : m_args.item.imagePath,
           .fit = m_args.item.fit,
           .borderRadius = kCornerRadius},
          this))
{
    // The banner alone takes the mouse.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(m_args.label);
    setCursor(Qt::PointingHandCursor);
}

void AdBanner::placePicture()
{
    // The keyboard's focus ring shows around the picture, which gives it room.
    const int inset = showsFocusRing() ? kFocusInset : 0;
    // With focus shown, a 368 by 150 banner gives its picture 362 by 144 at (3, 3); otherwise the
    // picture fills it.
    m_picture->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
    update();
}

void AdBanner::resizeEvent(QResizeEvent *event)
{
    KitPressable::resizeEvent(event);
    placePicture();
}

void AdBanner::focusInEvent(QFocusEvent *event)
{
    KitPressable::focusInEvent(event);
    placePicture();
}

void AdBanner::focusOutEvent(QFocusEvent *event)
{
    KitPressable::focusOutEvent(event);
    placePicture();
}

void AdBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ring's radius is 5 + 3 = 8, so its curve runs parallel to the picture's corners 3 pixels
    // further in.
    paintFocusRing(painter, QRectF(rect()), kCornerRadius + kFocusInset);
}

void AdBanner::mouseReleaseEvent(QMouseEvent *event)
{
    // An ignored mouse event travels on to the parent widget, which is how the release gets out of
    // the banner.
    event->ignore();
}

void AdBanner::keyPressEvent(QKeyEvent *event)
{
    // Without onStep the arrow keys fall through to the base class like other keys.
    if (m_args.onStep && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        m_args.onStep(event->key() == Qt::Key_Left ? -1 : 1);
        return;
    }
    KitPressable::keyPressEvent(event);
}

}  // namespace vorna
