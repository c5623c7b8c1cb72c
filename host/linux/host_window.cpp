/*
 * Runs the engine inside a Qt top-level window that stays hidden until the first frame. openAt
 * creates the controller, places its view in the window, registers the plugins, sets the frame
 * callback and only then forces a redraw, whose frame brings control to showAfterFirstFrame.
 * dispose undoes this and can be called repeatedly, since it clears both m_window and
 * m_controller.
 */
#include "host_window.h"

#include "host_logging.h"
#include "host_plugins.h"

#include <vorna/engine/startup_trace.h>

#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>

namespace vorna::host {

namespace {

// Gives the keyboard focus to the engine's view whenever the window is activated.
class TopLevelWindow final : public QWidget
{
public:
    explicit TopLevelWindow(QWidget *view)
        : m_view(view)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(view);
    }

protected:
    void changeEvent(QEvent *event) override
    {
        // ActivationChange also arrives when the window loses activation, hence the second test.
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            m_view->setFocus(Qt::ActiveWindowFocusReason);
        QWidget::changeEvent(event);
    }

private:
    QWidget *m_view;
};

}  // namespace

HostWindow::HostWindow(EngineProject project)
    : m_project(std::move(project))
{}

HostWindow::~HostWindow()
{
    dispose();
}

bool HostWindow::openAt(const QString &title, QPoint origin, QSize size)
{
    // A repeated call starts from nothing: the earlier window and engine go first.
    dispose();
    const EngineProjectView project(m_project);
    m_controller = VornaViewControllerCreate(size.width(), size.height(), project.get());
    VornaEngineRef engine = VornaViewControllerGetEngine(m_controller);
    VornaViewRef view = VornaViewControllerGetView(m_controller);
    if (!engine || !view) {
        dispose();
        return false;
    }
    auto *viewWidget = static_cast<QWidget *>(VornaViewGetNativeWindow(view));
    m_window = std::make_unique<TopLevelWindow>(viewWidget);
    m_window->setWindowTitle(title);
    m_window->setGeometry(QRect(origin, size));

    registerHostPlugins(engine);
    engine::markStartupPhase("plugins registered");
    VornaEngineSetNextFrameCallback(engine, &HostWindow::showAfterFirstFrame, this);
    VornaViewControllerForceRedraw(m_controller);
    return true;
}

void HostWindow::showAfterFirstFrame(void *self)
{
    // self is a bare pointer, so the HostWindow must outlive a pending callback; only a window
    // already disposed of is caught here.
    auto *window = static_cast<HostWindow *>(self)->m_window.get();
    if (!window)
        return;
    engine::markStartupPhase("first frame drawn");
    qCDebug(lcHost, "first frame drawn; showing the window");
    window->showNormal();
}

void HostWindow::close()
{
    if (m_window)
        m_window->close();
}

void HostWindow::dispose()
{
    // The engine's view lives inside the window: take it out before either goes.
    if (m_window) {
        // Qt deletes a widget's children with it, so without this the view would be gone before
        // its controller is destroyed below.
        if (VornaViewRef view = VornaViewControllerGetView(m_controller))
            static_cast<QWidget *>(VornaViewGetNativeWindow(view))->setParent(nullptr);
        m_window.reset();
    }
    if (m_controller) {
        VornaViewControllerDestroy(m_controller);
        m_controller = nullptr;
    }
}

}  // namespace vorna::host
