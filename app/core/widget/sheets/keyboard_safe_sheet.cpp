/*
 * Reserves room for the on-screen keyboard under a sheet's body. heightForWidth takes the height
 * the body wants, limits it and adds the inset; once this widget has been resized, resizeEvent
 * takes the inset off again and gives the rest to the body. A changed inset, screen height or body
 * size ends in updateGeometry, which tells the parent to ask again.
 */
#include "keyboard_safe_sheet.h"

#include <QEvent>

#include <cmath>

namespace vorna {

KeyboardSafeSheet::KeyboardSafeSheet(QWidget *body, bool capHeight, QWidget *parent)
    : QWidget(parent)
    , m_body(body)
    , m_capHeight(capHeight)
{
    if (body) {
        body->setParent(this);
        body->show();
    }
}

void KeyboardSafeSheet::setKeyboardInset(int inset)
{
    inset = qMax(0, inset);
    if (inset == m_keyboardInset)
        return;
    m_keyboardInset = inset;
    updateGeometry();
}

void KeyboardSafeSheet::setScreenHeight(int height)
{
    if (height == m_screenHeight)
        return;
    m_screenHeight = height;
    updateGeometry();
}

int KeyboardSafeSheet::bodyHeightForWidth(int width) const
{
    if (!m_body)
        return 0;
    int height = m_body->hasHeightForWidth() ? m_body->heightForWidth(width) : -1;
    if (height < 0)
        height = m_body->sizeHint().height();
    height = qMax(height, m_body->minimumHeight());
    // The cap comes last, so it also overrides the body's minimum height. With a screen height of
    // 800 it is 450; until a positive screen height is set there is none.
    if (m_capHeight && m_screenHeight > 0)
        height = qMin(height, int(std::floor(m_screenHeight * kSheetHeightCap)));
    return height;
}

int KeyboardSafeSheet::heightForWidth(int width) const
{
    return bodyHeightForWidth(width) + m_keyboardInset;
}

QSize KeyboardSafeSheet::sizeHint() const
{
    const int w = width() > 0 ? width() : 420;
    return {w, heightForWidth(w)};
}

bool KeyboardSafeSheet::event(QEvent *event)
{
    // The body asked for another size: the sheet sizes the panel again.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

void KeyboardSafeSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_body)
        m_body->setGeometry(0, 0, width(), qMax(0, height() - m_keyboardInset));
}

}  // namespace vorna
