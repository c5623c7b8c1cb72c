/*
 * Lays the application content out over the whole widget and floats a draggable button above it.
 * The button is outside the layout, so its position comes from a stored gap to the bottom-right
 * corner, applied again on each resize. An event filter on the button tells a tap from a drag: a
 * tap passes through to the button, while a drag moves it and stores a new gap on release.
 */
#include "network_inspector_launcher.h"

#include "core/frame/vorna_icon_button.h"
#include "core/network_inspector/network_inspector.h"
#include "core/theme/kit_metrics.h"
#include "l10n/l10n.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr int kLauncherSide = 48;
constexpr int kLauncherCircle = 44;
// Clear of the bottom tab bar and the snack lane above it.
constexpr QPoint kLauncherCornerGap(Spacing::s16, Spacing::s16 * 5);

}  // namespace

NetworkInspectorLauncher::NetworkInspectorLauncher(QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_button(new VornaIconButton({.icon = {.name = QStringLiteral("network_check")},
                                    .iconSize = IconSize::s24,
                                    .color = ColorRole::onAccent,
                                    .circle = ColorRole::accent,
                                    .circleSize = kLauncherCircle,
                                    .side = kLauncherSide,
                                    .onTap = [] { NetworkInspector::showInspector(); }},
                                   this))
    , m_cornerGap(kLauncherCornerGap)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content);
    m_button->setLabel(l10n::devOpenNetworkInspector(this));
    m_button->installEventFilter(this);
    // The content becomes a child after the button and would cover it without this.
    m_button->raise();
}

bool NetworkInspectorLauncher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_button)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_dragging = false;
            // In the button's own coordinates: the point where it was grabbed.
            m_pressOffset = mouse->position().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            break;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The position is relative to the button, which moves along with the drag, so this is the
        // step still to go and not the distance since the press.
        const QPoint offset = mouse->position().toPoint() - m_pressOffset;
        // Small jitter during a click stays a tap. Once a drag has begun the threshold no longer
        // applies, so the button follows single pixels.
        if (!m_dragging && offset.manhattanLength() < QApplication::startDragDistance())
            break;
        m_dragging = true;
        place(m_button->pos() + offset);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool dragged = m_dragging;
        m_pressed = false;
        m_dragging = false;
        if (dragged) {
            // bottomRight() of a QRect is its last pixel inside, hence the extra 1. In a 400 by
            // 800 window, a 48-pixel button at (336, 672) ends at (383, 719), which gives a gap of
            // (16, 80).
            m_cornerGap =
                QPoint(width(), height()) - m_button->geometry().bottomRight() - QPoint(1, 1);
            return true;  // a drag is not a tap
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void NetworkInspectorLauncher::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_button->setLabel(l10n::devOpenNetworkInspector(this));
    QWidget::changeEvent(event);
}

void NetworkInspectorLauncher::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFromCorner();
}

void NetworkInspectorLauncher::placeFromCorner()
{
    const QSize side = m_button->sizeHint();
    // The reverse of the sum made on release: 400 - 16 - 48 = 336. Clamping in place() leaves
    // m_cornerGap alone, so a window that shrinks and grows again gets the old distance back.
    place(QPoint(width(), height()) - m_cornerGap - QPoint(side.width(), side.height()));
}

void NetworkInspectorLauncher::place(QPoint topLeft)
{
    const QSize side = m_button->sizeHint();
    // Always wholly inside the window, so it can never be lost off an edge.
    topLeft.setX(std::clamp(topLeft.x(), 0, std::max(0, width() - side.width())));
    // std::max keeps the upper bound from going below 0, which std::clamp does not allow; a window
    // smaller than the button puts it at 0.
    topLeft.setY(std::clamp(topLeft.y(), 0, std::max(0, height() - side.height())));
    m_button->setGeometry(QRect(topLeft, side));
    m_button->raise();
}

}  // namespace vorna
