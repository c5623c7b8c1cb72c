/*
 * Gives assistive technology a node whose children come from the navigator's page stack instead of
 * its child widgets. The factory makes the node for a navigator; childCount, child and
 * indexOfChild all read pages(), which is empty once the node is invalid, so they then answer 0,
 * null and -1.
 */
#include "vorna_navigator_accessible.h"

#include "vorna_navigator.h"

namespace vorna {

namespace {

QAccessibleInterface *navigatorAccessibleFactory(const QString &, QObject *object)
{
    if (auto *navigator = qobject_cast<VornaNavigator *>(object))
        return new VornaNavigatorAccessible(navigator);
    // Null leaves other objects to the remaining factories.
    return nullptr;
}

}  // namespace

VornaNavigatorAccessible::VornaNavigatorAccessible(VornaNavigator *navigator)
    : QAccessibleWidget(navigator)
{}

void VornaNavigatorAccessible::install()
{
    // The static's initializer runs once, so repeated calls register nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(navigatorAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

bool VornaNavigatorAccessible::isValid() const
{
    // Once the navigator's own destructor has run the object is a plain widget: the cast fails.
    return qobject_cast<const VornaNavigator *>(object()) && QAccessibleWidget::isValid();
}

QList<QWidget *> VornaNavigatorAccessible::pages() const
{
    // The unchecked cast relies on isValid(), evaluated first.
    return isValid() ? static_cast<const VornaNavigator *>(object())->pages() : QList<QWidget *>();
}

int VornaNavigatorAccessible::childCount() const
{
    return int(pages().size());
}

QAccessibleInterface *VornaNavigatorAccessible::child(int index) const
{
    const QList<QWidget *> children = pages();
    return index >= 0 && index < children.size()
               ? QAccessible::queryAccessibleInterface(children.at(index))
               : nullptr;
}

int VornaNavigatorAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || !child->isValid())
        return -1;
    return int(pages().indexOf(qobject_cast<QWidget *>(child->object())));
}

}  // namespace vorna
