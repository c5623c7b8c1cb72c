/*
 * Paints the rounded, outlined background for the home's cards and works out their spacing from
 * the window's width. Colours are asked from the callbacks in Args at each paint, falling back to
 * the theme's own.
 */
#include "home_card_surface.h"

#include "core/theme/vorna_theme.h"

#include <QPainter>

#include <algorithm>

namespace vorna {

HomeCardSurface::HomeCardSurface(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{}

void HomeCardSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = VornaTheme::of(this);
    const QColor fill = m_args.fill ? m_args.fill(theme) : theme.surface;
    // A pen is centred on its path, so half its width is kept inside the widget: an outline of 1.5
    // moves each side in by 0.75 and is not clipped.
    const qreal inset = m_args.outlineWidth / 2;
    painter.setPen(
        QPen(m_args.outline ? m_args.outline(theme) : theme.border, m_args.outlineWidth));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_args.radius,
                            m_args.radius);
}

int homeCardPadding(const QWidget *context)
{
    // With no context the width counts as 420, which gives 12 (12.6 cut down). A 600 window gives
    // 18 and a 1000 one is held at 24. The cards call this in their constructors, so a later
    // resize does not change their padding.
    const QWidget *window = context ? context->window() : nullptr;
    const int width = window ? window->width() : 420;
    return std::clamp(width * 3 / 100, 12, 24);
}

int homeListInset(const QWidget *context)
{
    const QWidget *window = context ? context->window() : nullptr;
    const int width = window ? window->width() : 420;
    return std::clamp(width * 4 / 100, 12, 40);
}

}  // namespace vorna
