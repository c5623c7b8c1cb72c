/*
 * Carries the accessibility node it was built with and hands that pointer back unchanged.
 */
#include "kit_node_event.h"

namespace vorna {

KitNodeEvent::KitNodeEvent(QAccessibleInterface *node, QAccessible::Event type)
    : QAccessibleEvent(node, type)
    , m_node(node)
{}

QAccessibleInterface *KitNodeEvent::accessibleInterface() const
{
    return m_node;
}

}  // namespace vorna
