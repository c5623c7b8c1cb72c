/*
 * Draws the sidebar button and tells taps from menu requests. A left press starts a timer: if the
 * release comes first, KitPressable gets it and handles the tap, otherwise the timer opens the
 * menu and the release is swallowed. The button does not change its own mode; it hands the
 * callbacks in m_args to KitPressable and the menu, and shows a new mode when setMode() is called.
 */
#include "counter_sidebar_toggle.h"

#include "counter_sidebar_mode_menu.h"

#include "core/theme/vorna_colors.h"
#include "l10n/l10n.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kToggleSide = 40;
constexpr QSizeF kToggleGlyph(20, 16);

// The fill of the glyph's band for each mode.
qreal glyphFill(CounterSidebarMode mode)
{
    switch (mode) {
    case CounterSidebarMode::full:
        return 7;
    case CounterSidebarMode::icons:
        return 4;
    case CounterSidebarMode::hidden:
        break;
    }
    return 0;
}

}  // namespace

CounterSidebarToggle::CounterSidebarToggle(Args args, QWidget *parent)
    : KitPressable(args.toggle, parent)
    , m_args(std::move(args))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    relabel();
}

CounterSidebarToggle::~CounterSidebarToggle()
{
    // The timer's callback holds this, so it must not outlive the button.
    cancelLongPress();
    delete m_menu;
}

void CounterSidebarToggle::cancelLongPress()
{
    // An id of 0 means that no timer runs. The exchange clears the id as it cancels, so a second
    // call does nothing.
    if (m_longPress)
        Clock::current().cancelTimer(std::exchange(m_longPress, 0));
}

void CounterSidebarToggle::setMode(CounterSidebarMode mode)
{
    m_args.mode = mode;
    relabel();
    update();
}

void CounterSidebarToggle::relabel()
{
    QString label;
    switch (m_args.mode) {
    case CounterSidebarMode::hidden:
        label = l10n::showSidebar(this);
        break;
    case CounterSidebarMode::icons:
        label = l10n::expandSidebar(this);
        break;
    case CounterSidebarMode::full:
        label = l10n::collapseSidebar(this);
        break;
    }
    setToolTip(label);
    setAccessibleName(label);
}

QWidget *CounterSidebarToggle::openMenu()
{
    // At most one menu exists at a time. m_menu is a QPointer, so it is null if the old menu has
    // already been destroyed, and the delete then does nothing.
    delete m_menu;
    m_menu = new CounterSidebarModeMenu(this, m_args.mode, m_args.setMode);
    return m_menu;
}

QSize CounterSidebarToggle::sizeHint() const
{
    // The button grows only once the text scale passes 4/3: a scale of 1 gives 40, and 2 gives 40
    // * 1.5 = 60.
    const int side = qCeil(kToggleSide * qMax<qreal>(1, textScale() * 0.75));
    return {side, side};
}

void CounterSidebarToggle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        openMenu();
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // Clears a flag left by a long press whose release never arrived here, which would
        // otherwise swallow this tap.
        m_pressedLong = false;
        cancelLongPress();
        m_longPress = Clock::current().startTimer(kLongPress, [this] {
            // The timer has fired, so its id is dropped before the release tries to cancel it.
            m_longPress = 0;
            m_pressedLong = true;
            openMenu();
        });
    }
    KitPressable::mousePressEvent(event);
}

void CounterSidebarToggle::mouseReleaseEvent(QMouseEvent *event)
{
    cancelLongPress();
    if (std::exchange(m_pressedLong, false)) {
        event->accept();
        return;
    }
    KitPressable::mouseReleaseEvent(event);
}

void CounterSidebarToggle::contextMenuEvent(QContextMenuEvent *event)
{
    // The secondary click opened it already; the keyboard's menu key opens it here.
    if (event->reason() != QContextMenuEvent::Mouse)
        openMenu();
    event->accept();
}

void CounterSidebarToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QColor ink = colors.textSecondary;
    const QRectF glyph(
        QPointF((width() - kToggleGlyph.width()) / 2, (height() - kToggleGlyph.height()) / 2),
        kToggleGlyph);
    const qreal fill = glyphFill(m_args.mode);
    if (fill > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(ink, 0.35));
        painter.drawRoundedRect(QRectF(glyph.left(), glyph.top(), fill, glyph.height()), 3, 3);
    }
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(glyph, 3, 3);
    // The divider follows the band's edge, at 7 or 4; a hidden sidebar has no band but keeps the
    // divider at 7.
    const qreal line = glyph.left() + (fill > 0 ? fill : 7);
    painter.drawLine(QPointF(line, glyph.top()), QPointF(line, glyph.bottom()));
    paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 8);
}

}  // namespace vorna
