#include "kit_accessible.h"

#include "kit_widget.h"

#include <QFocusFrame>
#include <QMenu>

namespace vorna {

namespace {

QAccessibleInterface *kitAccessibleFactory(const QString &, QObject *object)
{
    if (auto *kit = qobject_cast<KitWidget *>(object))
        return new KitAccessible(kit);
    return nullptr;
}

}  // namespace

KitAccessible::KitAccessible(KitWidget *widget)
    : QAccessibleWidget(widget, widget->accessibleRole())
{}

KitWidget *KitAccessible::kit() const
{
    return static_cast<KitWidget *>(widget());
}

QAccessible::Role KitAccessible::role() const
{
    return kit()->accessibleRole();
}

QAccessible::State KitAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (role() == QAccessible::Button && !kit()->accessibleActionEnabled())
        state.disabled = true;
    if (const std::optional<bool> checked = kit()->accessibleChecked()) {
        state.checkable = true;
        state.checked = *checked;
    }
    if (const std::optional<bool> expanded = kit()->accessibleExpanded()) {
        state.expandable = true;
        state.expanded = *expanded;
        state.collapsed = !*expanded;
    }
    return state;
}

QStringList KitAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (kit()->accessibleActionEnabled())
        names.prepend(pressAction());
    if (kit()->accessibleHasMenu())
        names.append(showMenuAction());
    return names;
}

void KitAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && kit()->accessibleActionEnabled()) {
        kit()->accessiblePress();
        return;
    }
    if (actionName == showMenuAction() && kit()->accessibleHasMenu()) {
        kit()->accessibleShowMenu();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QList<QWidget *> KitAccessible::nodeChildren() const
{
    // The children Qt lists, less the parts.
    QList<QWidget *> children;
    for (QObject *object : widget()->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || qobject_cast<QFocusFrame *>(child) ||
            qobject_cast<QMenu *>(child) || child->objectName() == QLatin1String("qt_rubberband"))
            continue;
        if (const auto *part = qobject_cast<const KitWidget *>(child);
            part && part->isAccessiblePart())
            continue;
        children << child;
    }
    return children;
}

int KitAccessible::childCount() const
{
    return int(nodeChildren().size());
}

QAccessibleInterface *KitAccessible::child(int index) const
{
    const QList<QWidget *> children = nodeChildren();
    return index >= 0 && index < children.size()
               ? QAccessible::queryAccessibleInterface(children.at(index))
               : nullptr;
}

int KitAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || !child->object())
        return -1;
    return int(nodeChildren().indexOf(qobject_cast<QWidget *>(child->object())));
}

void installKitAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(kitAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace vorna
