/*
 * Covers a window with a scrim that takes the key presses and shows a flame in the middle. open()
 * makes the loader a child of the window, raises it and gives it focus, and openOver() later finds
 * it again among the window's direct children.
 */
#include "role_switch_loader.h"

#include "core/illustration/igniting_flame.h"
#include "core/theme/vorna_theme.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

RoleSwitchLoader *RoleSwitchLoader::open(QWidget *context)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    auto *loader = new RoleSwitchLoader(window);
    loader->setGeometry(window->rect());
    loader->show();
    loader->raise();
    // Without the focus, keys would still go to the widget below and never reach keyPressEvent().
    loader->setFocus(Qt::OtherFocusReason);
    return loader;
}

RoleSwitchLoader *RoleSwitchLoader::openOver(const QWidget *context)
{
    const QWidget *window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    return window->findChild<RoleSwitchLoader *>(QString(), Qt::FindDirectChildrenOnly);
}

RoleSwitchLoader::RoleSwitchLoader(QWidget *window)
    : QWidget(window)
{
    setFocusPolicy(Qt::StrongFocus);
    // The loader is in no layout of the window, so it watches the window's resize events to keep
    // covering it.
    window->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new IgnitingFlame(kFlameSize), 0, Qt::AlignCenter);
}

bool RoleSwitchLoader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void RoleSwitchLoader::keyPressEvent(QKeyEvent *event)
{
    // Nothing below the loader takes keys while it is up; it cannot be dismissed.
    event->accept();
}

void RoleSwitchLoader::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VornaTheme::of(this).scrim);
}

}  // namespace vorna
