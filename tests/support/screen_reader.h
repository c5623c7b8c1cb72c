#pragma once

#include <QStringList>

class QAccessibleEvent;
class QAccessibleInterface;

namespace vorna::test {

// Stands in for a screen reader on the offscreen platform: while it lives the accessibility
// layer is on, as when assistive technology connects, and it reads what the platform's
// bridge reads: the node of every event the widgets send with its parent's children, at
// once, and the whole tree when asked. One at a time.
class ScreenReader final
{
public:
    ScreenReader();
    ~ScreenReader();
    ScreenReader(const ScreenReader &) = delete;
    ScreenReader &operator=(const ScreenReader &) = delete;

    // Reads every node from the application down: its name, description, role, state,
    // actions and children, and each child's parent and index. The faults found, one line
    // each, with the path of the node.
    QStringList readTree() const;
    // The faults met while reading on events since the last call.
    QStringList takeEventFaults();

private:
    static void onEvent(QAccessibleEvent *event);

    QStringList m_eventFaults;
};

}  // namespace vorna::test
