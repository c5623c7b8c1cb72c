/*
 * Puts off building a box's content until part of it can be seen or it receives the focus. A
 * helper filters the events of the box and, from its first show, of the viewports around it, and
 * listens to their scroll bars; these lead to one visibility check. The build runs at most once,
 * and the helper then deletes itself.
 */
#include "first_in_view.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace vorna {

namespace {

// Watches box, and the scroll areas around it once it is placed, until box is first seen.
class FirstInView final : public QObject
{
public:
    FirstInView(QWidget *box, std::function<void()> build)
        : QObject(box)
        , m_box(box)
        , m_build(std::move(build))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == m_box)
                watchScrollAreas();
            check();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            check();
            break;
        case QEvent::FocusIn:
            // Reached by the keyboard while still out of view.
            if (watched == m_box)
                run();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void watchScrollAreas()
    {
        if (m_watching)
            return;
        m_watching = true;
        // Goes all the way up, as a scroll area inside another can be moved out of view by the
        // outer one.
        for (QWidget *above = m_box->parentWidget(); above; above = above->parentWidget()) {
            auto *area = qobject_cast<QAbstractScrollArea *>(above);
            if (!area)
                continue;
            area->viewport()->installEventFilter(this);
            for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
                connect(bar, &QScrollBar::valueChanged, this, [this] { check(); });
        }
    }

    void check()
    {
        // isVisible() stays true for a box scrolled out of sight; the visible region is empty
        // then.
        if (m_box->isVisible() && !m_box->visibleRegion().isEmpty())
            run();
    }

    void run()
    {
        if (!m_build)
            return;
        // The build may show or move what it made, which comes back here.
        const std::function<void()> build = std::move(m_build);
        m_build = nullptr;
        m_box->removeEventFilter(this);
        // Deferred, because this object's own event filter may still be running.
        deleteLater();
        build();
    }

    QWidget *m_box;
    std::function<void()> m_build;
    bool m_watching = false;
};

}  // namespace

void buildWhenFirstInView(QWidget *box, std::function<void()> build)
{
    if (QAccessible::isActive()) {
        build();
        return;
    }
    // The helper is a child of the box, so a box destroyed unseen is never built.
    new FirstInView(box, std::move(build));
}

}  // namespace vorna
