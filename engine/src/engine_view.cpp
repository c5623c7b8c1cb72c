#include "engine_view.h"

#include <QPicture>
#include <QResizeEvent>
#include <QTimer>

#include <vorna/engine/startup_trace.h>

#include <utility>

namespace vorna::engine {

EngineView::EngineView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
}

void EngineView::setRoot(std::unique_ptr<QWidget> root)
{
    delete m_root;
    m_root = root.release();
    if (!m_root)
        return;
    m_root->setParent(this);
    // An opaque root covers the view, which then is not painted itself.
    m_root->installEventFilter(this);
    m_root->setGeometry(rect());
    m_root->show();
    setFocusProxy(m_root);
    markStartupPhase("app's root mounted");
}

void EngineView::forceRedraw()
{
    if (isVisible()) {
        update();
        return;
    }
    // Recorded, not rasterised: the hidden frame is thrown away, and an image the window's
    // size would take milliseconds to map and clear.
    QPicture frame;
    render(&frame);
    reportFrame();
}

bool EngineView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_root && event->type() == QEvent::Paint) {
        // The frames before show the launch background; this one is the app's first screen.
        if (!m_rootPainted) {
            m_rootPainted = true;
            markStartupPhase("app's first paint started");
            QTimer::singleShot(0, this, &EngineView::firstScreenDrawn);
        }
        reportFrame();
    }
    return QWidget::eventFilter(watched, event);
}

void EngineView::paintEvent(QPaintEvent *)
{
    reportFrame();
}

void EngineView::resizeEvent(QResizeEvent *event)
{
    if (m_root)
        m_root->setGeometry(QRect(QPoint(0, 0), event->size()));
}

void EngineView::afterFirstScreen(std::function<void()> callback)
{
    if (m_firstScreenDrawn)
        QTimer::singleShot(0, this, std::move(callback));
    else
        m_afterFirstScreen.push_back(std::move(callback));
}

void EngineView::firstScreenDrawn()
{
    markStartupPhase("app's first frame drawn");
    m_firstScreenDrawn = true;
    for (std::function<void()> &callback : std::exchange(m_afterFirstScreen, {}))
        callback();
}

void EngineView::reportFrame()
{
    // After the paint has finished, so that listeners see a complete frame.
    if (m_frameReportPending)
        return;
    m_frameReportPending = true;
    QTimer::singleShot(0, this, [this] {
        m_frameReportPending = false;
        Q_EMIT frameDrawn();
    });
}

}  // namespace vorna::engine
