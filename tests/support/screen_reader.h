#pragma once

#include <QAccessible>
#include <QHash>
#include <QStringList>

namespace vorna::test {

// Stands in for a screen reader on the offscreen platform: while it lives the accessibility
// layer is on, as when assistive technology connects, and it reads what the platform's
// bridge reads: the node of every event the widgets send with its parent's children, at
// once, and the whole tree when asked. Like the bridge it holds the nodes it read by their
// ids, and forgets a node when its destruction is announced. One at a time.
class ScreenReader final
{
public:
    ScreenReader();
    ~ScreenReader();
    ScreenReader(const ScreenReader &) = delete;
    ScreenReader &operator=(const ScreenReader &) = delete;

    // Reads again, by id, every node held since the last read: each is gone, or a valid
    // node the parent it was read under lists while it shows (Qt's scroll area drops its
    // hidden scroll bars); a kit widget's node goes only announced. Then reads
    // every node from the application down, and holds it: its name, description, role, state,
    // actions and children, and each child's parent and index. The faults found, one line each,
    // with the path of the node.
    QStringList readTree();
    // The faults met while reading on events since the last call.
    QStringList takeEventFaults();

private:
    struct Held
    {
        QString description;
        bool kit = false;
        // The node it was read under.
        QAccessible::Id parent = 0;
    };

    static void onEvent(QAccessibleEvent *event);
    void hold(QAccessibleInterface *node, QAccessibleInterface *parent);
    QStringList readHeld();

    QStringList m_eventFaults;
    QHash<QAccessible::Id, Held> m_held;
};

}  // namespace vorna::test
