#pragma once

#include <QAccessible>

namespace vorna {

// An accessibility event about node itself. Qt's event asks for the node of its object again,
// and a kit widget in its destructor no longer finds the node it was read by.
class KitNodeEvent final : public QAccessibleEvent
{
public:
    KitNodeEvent(QAccessibleInterface *node, QAccessible::Event type);

    QAccessibleInterface *accessibleInterface() const override;

private:
    QAccessibleInterface *m_node;
};

}  // namespace vorna
