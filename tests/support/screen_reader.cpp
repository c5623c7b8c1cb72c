/*
 * Walks the accessibility tree as a screen reader would and reports what is inconsistent as lines
 * of text. The constructor installs an update handler, so each event reads the node's
 * neighbourhood at once and adds to the event faults, while readTree() walks down from the
 * application and remembers every node by id. The next readTree() first checks those remembered
 * nodes against the present tree. Both paths share readNode(), but only the full walk records
 * nodes.
 */
#include "screen_reader.h"

#include <QAccessible>
#include <QApplication>
#include <QSet>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <functional>

namespace vorna::test {

namespace {

// Qt's update handler is a plain function without a context argument, so onEvent() reaches the
// living reader through this.
ScreenReader *g_reader = nullptr;

QPlatformAccessibility *platformAccessibility()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

// An item of a view has no object of its own, as the bridge allows.
QString describe(const QAccessibleInterface *node)
{
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(node->object() ? QLatin1String(node->object()->metaObject()->className())
                            : QLatin1String("item"),
             node->text(QAccessible::Name), QString::number(node->role()));
}

// Reads what a screen reader shows of node: its texts, role, state and actions; then each
// child, down to depth levels below it. Faults go to faults.
void readNode(QAccessibleInterface *node, const QString &path, int depth,
              QSet<QAccessible::Id> &seen, QStringList &faults,
              const std::function<void(QAccessibleInterface *, QAccessibleInterface *)> &read = {},
              QAccessibleInterface *parent = nullptr)
{
    // Checked first, because describe() and the reads below need a live object behind the node.
    if (!node->isValid()) {
        faults << path + QStringLiteral(": a node of no live object");
        return;
    }
    const QString here = path + QLatin1Char('/') + describe(node);
    // One set serves the whole walk, so a cycle ends here and a node listed under two parents is
    // reported at the second.
    if (seen.contains(QAccessible::uniqueId(node))) {
        faults << here + QStringLiteral(": reached twice");
        return;
    }
    seen.insert(QAccessible::uniqueId(node));
    if (read)
        read(node, parent);
    // The results are dropped on purpose: asking is enough to run the widget's own accessibility
    // code.
    node->text(QAccessible::Description);
    node->state();
    if (QAccessibleActionInterface *actions = node->actionInterface())
        actions->actionNames();
    // The node itself has been read by now, so depth 0 reads one node and depth 1 adds its direct
    // children.
    if (depth == 0)
        return;
    for (int index = 0; index < node->childCount(); ++index) {
        QAccessibleInterface *child = node->child(index);
        if (!child) {
            faults << here + QStringLiteral(": child %1 missing").arg(index);
            continue;
        }
        readNode(child, here, depth - 1, seen, faults, read, node);
        // The recursive call has already reported an invalid child, and its parent and index can't
        // be asked for.
        if (!child->isValid())
            continue;
        // Hides the parameter of the same name: this is the parent the child itself names, which
        // has to be node.
        const QAccessibleInterface *parent = child->parent();
        if (!parent || parent != node)
            faults << here + QStringLiteral(": child %1 names another parent").arg(index);
        // The way back must agree with the way down: the child fetched at index 2 has to be found
        // at 2 again.
        if (node->indexOfChild(child) != index)
            faults << here + QStringLiteral(": child %1 found at %2")
                                 .arg(index)
                                 .arg(node->indexOfChild(child));
    }
}

bool lists(QAccessibleInterface *parent, const QAccessibleInterface *node)
{
    for (int index = 0; index < parent->childCount(); ++index)
        if (parent->child(index) == node)
            return true;
    return false;
}

}  // namespace

ScreenReader::ScreenReader()
{
    Q_ASSERT(!g_reader);
    g_reader = this;
    // Installed before activation, so that events sent while the layer switches on are read too.
    QAccessible::installUpdateHandler(&ScreenReader::onEvent);
    if (QPlatformAccessibility *accessibility = platformAccessibility())
        accessibility->setActive(true);
}

ScreenReader::~ScreenReader()
{
    if (QPlatformAccessibility *accessibility = platformAccessibility())
        accessibility->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    g_reader = nullptr;
}

QStringList ScreenReader::readTree()
{
    // Has to come before the walk, which overwrites each held entry with the node's present parent
    // and would hide a move.
    QStringList faults = readHeld();
    QSet<QAccessible::Id> seen;
    constexpr int kDepth = 64;
    readNode(
        QAccessible::queryAccessibleInterface(qApp), QString(), kDepth, seen, faults,
        [this](QAccessibleInterface *node, QAccessibleInterface *parent) { hold(node, parent); });
    return faults;
}

void ScreenReader::hold(QAccessibleInterface *node, QAccessibleInterface *parent)
{
    // Inserting under an id already held replaces the entry, so the parent kept is the one from
    // the latest walk.
    m_held.insert(QAccessible::uniqueId(node),
                  {describe(node), node->object() && node->object()->inherits("vorna::KitWidget"),
                   parent ? QAccessible::uniqueId(parent) : QAccessible::Id()});
}

QStringList ScreenReader::readHeld()
{
    QStringList faults;
    for (auto it = m_held.begin(); it != m_held.end();) {
        const QString here = QStringLiteral("held ") + it->description;
        QAccessibleInterface *node = QAccessible::accessibleInterface(it.key());
        if (!node) {
            // onEvent() drops a node whose destruction was announced, so one still held but
            // unknown to Qt went without an event. That is a fault for kit widgets only; others
            // are just forgotten.
            if (it->kit)
                faults << here + QStringLiteral(": went unannounced");
            it = m_held.erase(it);
            continue;
        }
        if (!node->isValid()) {
            // A valid node is at fault only if it is visible and its old parent is still valid but
            // no longer lists it. A hidden node, or one whose parent is gone, passes.
            faults << here + QStringLiteral(": a node of no live object");
        } else if (QAccessibleInterface *parent = QAccessible::accessibleInterface(it->parent);
                   parent && parent->isValid() && !node->state().invisible &&
                   !lists(parent, node)) {
            faults << here + QStringLiteral(": left ") + describe(parent) +
                          QStringLiteral(" unannounced");
        }
        ++it;
    }
    return faults;
}

QStringList ScreenReader::takeEventFaults()
{
    // Hands the list over and leaves it empty, so each fault is returned once.
    return std::exchange(m_eventFaults, {});
}

void ScreenReader::onEvent(QAccessibleEvent *event)
{
    // The bridge passes over events of nodes that are gone, and reads the others with the
    // nodes beside them; a destroyed node it forgets.
    QAccessibleInterface *node = event->accessibleInterface();
    if (!g_reader || !node || !node->isValid())
        return;
    if (event->type() == QAccessible::ObjectDestroyed)
        g_reader->m_held.remove(QAccessible::uniqueId(node));
    const QString path = QStringLiteral("event %1").arg(int(event->type()));
    QSet<QAccessible::Id> seen;
    // Starting at the parent with depth 1 covers the node and its siblings; a node without a valid
    // parent is read alone. The set is new for each event, so reading the same nodes again on the
    // next event is no fault.
    if (QAccessibleInterface *parent = node->parent(); parent && parent->isValid())
        readNode(parent, path, 1, seen, g_reader->m_eventFaults);
    else
        readNode(node, path, 0, seen, g_reader->m_eventFaults);
}

}  // namespace vorna::test
