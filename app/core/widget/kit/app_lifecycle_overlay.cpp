/*
 * Holds a page in a layout and switches it between plain and blurred under a tinted veil. Three
 * signals of the window's lifecycle lead to one slot, which reads the whole state afresh, so their
 * order does not matter. The change is applied only when the state differs from the last one.
 */
#include "app_lifecycle_overlay.h"

#include "window_lifecycle.h"

#include "core/theme/vorna_colors.h"

#include <QGraphicsBlurEffect>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Qt's blur radius spans the whole kernel: three sigma.
constexpr qreal kLifecycleBlurRadius = 3 * AppLifecycleOverlay::kBlurSigma;

// The tint laid over the blurred page.
class LifecycleVeil final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), VornaColors::lifecycleVeil);
    }
};

}  // namespace

AppLifecycleOverlay::AppLifecycleOverlay(QWidget *page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
    , m_veil(new LifecycleVeil(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    m_veil->hide();
}

void AppLifecycleOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again by the app (not by the window coming back): it starts clear.
    if (!event->spontaneous())
        setObscured(false);
    // Created once, on the first show; later shows must not connect the signals again.
    if (!m_lifecycle) {
        m_lifecycle = new WindowLifecycle(this);
        connect(m_lifecycle, &WindowLifecycle::paused, this, &AppLifecycleOverlay::follow);
        connect(m_lifecycle, &WindowLifecycle::resumed, this, &AppLifecycleOverlay::follow);
        connect(m_lifecycle, &WindowLifecycle::activeChanged, this, &AppLifecycleOverlay::follow);
    }
}

void AppLifecycleOverlay::follow()
{
    // The page is clear only if the window is both active and not paused.
    setObscured(m_lifecycle->isPaused() || !m_lifecycle->isActive());
}

void AppLifecycleOverlay::setObscured(bool obscured)
{
    if (obscured == m_obscured)
        return;
    m_obscured = obscured;

    if (obscured) {
        auto *blur = new QGraphicsBlurEffect(m_page);
        blur->setBlurRadius(kLifecycleBlurRadius);
        blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
        // The page takes ownership of the effect, and setting a null effect deletes it, so each
        // obscuring needs a new one.
        m_page->setGraphicsEffect(blur);
        m_veil->setGeometry(rect());
        m_veil->show();
        m_veil->raise();
    } else {
        m_page->setGraphicsEffect(nullptr);
        m_veil->hide();
    }
}

void AppLifecycleOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The veil is not in the layout, so it has to be resized by hand.
    m_veil->setGeometry(rect());
}

}  // namespace vorna
