/*
 * Gives assistive technology a node for a kit widget, with answers read live from the widget's own
 * accessible methods. The factory makes the node when Qt asks for one, and the node enters itself
 * in the widget's m_accessible. When the widget goes, widgetGoes announces it, sets
 * m_accessibleGone and deletes the node. From then on kit() gives null, and the overrides check
 * it, directly or through isValid, before they touch the widget.
 */
#include "kit_accessible.h"

#include "kit_node_event.h"
#include "kit_widget.h"

#include <QFocusFrame>
#include <QMenu>

#include <utility>

namespace vorna {

namespace {

QAccessibleInterface *kitAccessibleFactory(const QString &, QObject *object)
{
    if (auto *kit = qobject_cast<KitWidget *>(object))
        return new KitAccessible(kit);
    // Null leaves any other object to Qt's remaining factories.
    return nullptr;
}

}  // namespace

KitAccessible::KitAccessible(KitWidget *widget)
    : QAccessibleWidget(widget, widget->accessibleRole())
{
    widget->m_accessible = this;
}

KitAccessible::~KitAccessible()
{
    // Another node may have entered itself since: a node clears the pointer only while it is its
    // own.
    if (KitWidget *widget = kit(); widget && widget->m_accessible == this)
        widget->m_accessible = nullptr;
}

void KitAccessible::widgetGoes(KitWidget *widget)
{
    // Cleared here because the destructor cannot do it: once m_accessibleGone is set, kit() is
    // null there and the pointer would be left dangling.
    KitAccessible *node = std::exchange(widget->m_accessible, nullptr);
    if (node && QAccessible::isActive()) {
        KitNodeEvent gone(node, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
    }
    // From here on every node of the widget, this one and any asked for since, is invalid.
    widget->m_accessibleGone = true;
    // Qt's accessibility cache owns the node, so it is deleted through its id and leaves the cache
    // too.
    if (node)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
}

KitWidget *KitAccessible::kit() const
{
    // Once the kit widget's own destructor has run the object is a plain widget: the cast
    // fails before any call could reach the parts of it that are gone.
    auto *widget = qobject_cast<KitWidget *>(object());
    return widget && !widget->m_accessibleGone ? widget : nullptr;
}

bool KitAccessible::isValid() const
{
    return kit() && QAccessibleWidget::isValid();
}

QAccessible::Role KitAccessible::role() const
{
    const KitWidget *widget = kit();
    return widget ? widget->accessibleRole() : QAccessible::NoRole;
}

QAccessible::State KitAccessible::state() const
{
    if (!isValid()) {
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    QAccessible::State state = QAccessibleWidget::state();
    // Only a button becomes unavailable for want of an action; another role without one keeps the
    // state Qt gave it.
    if (role() == QAccessible::Button && !kit()->accessibleActionEnabled())
        state.disabled = true;
    // No value means the widget cannot be checked at all; false means it can and is off. The
    // expanded state below works the same way.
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
    if (!isValid())
        return {};
    QStringList names = QAccessibleWidget::actionNames();
    // Press goes ahead of the names Qt adds, such as setting the focus.
    if (kit()->accessibleActionEnabled())
        names.prepend(pressAction());
    if (kit()->accessibleHasMenu())
        names.append(showMenuAction());
    return names;
}

void KitAccessible::doAction(const QString &actionName)
{
    if (!isValid())
        return;
    // The conditions of actionNames are asked again, as the widget may have changed since the
    // names were read.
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

// childCount, child and indexOfChild all go by this list, so an index means the same widget in
// each. With a label, a part and a button as children, the button has index 1.
QList<QWidget *> KitAccessible::nodeChildren() const
{
    // The children Qt lists, less the parts and the kit widgets being destroyed.
    QList<QWidget *> children;
    if (!isValid())
        return children;
    for (QObject *object : widget()->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || qobject_cast<QFocusFrame *>(child) ||
            qobject_cast<QMenu *>(child) || child->objectName() == QLatin1String("qt_rubberband"))
            continue;
        // A part is left out with all it holds: its own children are not taken up in its place.
        if (const auto *kitChild = qobject_cast<const KitWidget *>(child);
            kitChild && (kitChild->isAccessiblePart() || kitChild->m_accessibleGone))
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
    if (!child || !child->isValid())
        return -1;
    // An object that is no widget casts to null, which the list never holds, so the result is -1.
    return int(nodeChildren().indexOf(qobject_cast<QWidget *>(child->object())));
}

void installKitAccessibility()
{
    // The static's initializer runs on the first call alone, so later calls do not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(kitAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace vorna
