/*
 * Turns left-button mouse events into strokes and paints them back. The pad keeps no drawing of
 * its own: a press or a drag goes to the controller, whose changed signal asks for a repaint from
 * its strokes. Each resize passes the new size on, so that the saved picture is cut to the same
 * box as the visible one.
 */
#include "signature_pad.h"

#include "signature_pad_controller.h"

#include "core/theme/vorna_colors.h"
#include "core/widget/kit/follow_language.h"
#include "l10n/l10n.h"

#include <QMouseEvent>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kSignaturePadMinWidth = 200;

}  // namespace

SignaturePad::SignaturePad(SignaturePadController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::CrossCursor);
    // Qt does not erase the background first, so paintEvent() has to cover the whole rectangle,
    // which its white fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(controller, &SignaturePadController::changed, this, qOverload<>(&QWidget::update));
    followLanguage(this, [this] { setAccessibleName(l10n::mySignatureDrawHint(this)); });
}

QSize SignaturePad::sizeHint() const
{
    return {kSignaturePadMinWidth * 2, kHeight};
}

QSize SignaturePad::minimumSizeHint() const
{
    return {kSignaturePadMinWidth, kHeight};
}

void SignaturePad::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), VornaColors::white);
    if (m_controller) {
        painter.setClipRect(rect());
        SignaturePadController::paintStrokes(painter, m_controller->strokes());
        painter.setClipping(false);
    }
    painter.setPen(VornaColors::signaturePadBorder);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's size: at 400 by 220 it is drawn
    // as 399 by 219 to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SignaturePad::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_controller)
        return QWidget::mousePressEvent(event);
    m_controller->start(event->position());
    event->accept();
}

void SignaturePad::mouseMoveEvent(QMouseEvent *event)
{
    // A move event's button() is always NoButton, so the held buttons are tested instead.
    if (!(event->buttons() & Qt::LeftButton) || !m_controller)
        return QWidget::mouseMoveEvent(event);
    m_controller->add(event->position());
    event->accept();
}

void SignaturePad::resizeEvent(QResizeEvent *event)
{
    if (m_controller)
        m_controller->setBox(size());
    QWidget::resizeEvent(event);
}

}  // namespace vorna
