/*
 * Turns one fractional offset, counted in pages, into the position of each page: at 1.25, page 1
 * has slid a quarter of a width to the left and page 2 follows it in. The animation, a jump and a
 * drag all go through setOffset, which places the pages and reports a change of the nearest page.
 * With swiping on, a press halts the animation and records the start, moves shift the offset, and
 * the release picks the page to settle on.
 */
#include "vorna_page_view.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>

namespace vorna {

namespace {

// The share of the width a drag must cover to turn the page.
constexpr qreal kPageViewTurnShare = 0.2;

}  // namespace

VornaPageView::VornaPageView(QWidget *parent)
    : KitWidget(parent)
{
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setOffset(value.toReal()); });
}

void VornaPageView::addPage(QWidget *page)
{
    page->setParent(this);
    m_pages.push_back(page);
    placePages();
}

int VornaPageView::clampIndex(int index) const
{
    // The inner max keeps the upper bound at 0 for a view without pages; std::clamp needs bounds
    // in order.
    return std::clamp(index, 0, std::max(0, count() - 1));
}

void VornaPageView::animateToPage(int index, int durationMs, QEasingCurve curve)
{
    const qreal target = clampIndex(index);
    // Stopped before either branch: a turn still running would overwrite the offset set at once
    // below.
    m_animation.stop();
    if (reducedMotion() || durationMs <= 0 || !isVisible()) {
        setOffset(target);
        return;
    }
    m_animation.setStartValue(m_offset);
    m_animation.setEndValue(target);
    m_animation.setDuration(durationMs);
    m_animation.setEasingCurve(curve);
    m_animation.start();
}

void VornaPageView::jumpToPage(int index)
{
    m_animation.stop();
    setOffset(clampIndex(index));
}

void VornaPageView::setOffset(qreal offset)
{
    m_offset = offset;
    placePages();
    // The nearest page changes half way through a turn: 1.4 is still page 1, 1.5 is page 2.
    const int current = clampIndex(int(std::lround(offset)));
    if (current != m_current) {
        m_current = current;
        Q_EMIT pageChanged(current);
    }
}

void VornaPageView::placePages()
{
    const int width = this->width();
    for (int index = 0; index < count(); ++index) {
        QWidget *page = m_pages[index];
        const qreal shift = index - m_offset;
        page->setGeometry(int(std::lround(shift * width)), 0, width, height());
        // A page exactly one width away is hidden, so at rest only the current page is shown.
        page->setVisible(std::abs(shift) < 1);
    }
}

void VornaPageView::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    placePages();
}

void VornaPageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressAt = event->position();
    if (!m_swipeEnabled || event->button() != Qt::LeftButton || count() < 2)
        return KitWidget::mousePressEvent(event);
    m_animation.stop();
    m_dragFrom = event->position();
    m_dragStartOffset = m_offset;
}

void VornaPageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom || width() <= 0)
        return KitWidget::mouseMoveEvent(event);
    const qreal moved = (event->position().x() - m_dragFrom->x()) / width();
    // Dragging left raises the offset: 100 px in a view 400 wide takes 0 to 0.25. The clamp stops
    // the drag at the first and last page.
    setOffset(std::clamp(m_dragStartOffset - moved, 0.0, qreal(count() - 1)));
}

void VornaPageView::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tap =
        event->button() == Qt::LeftButton && m_pressAt &&
        (event->position() - *m_pressAt).manhattanLength() < QApplication::startDragDistance();
    m_pressAt.reset();
    if (!m_dragFrom) {
        if (tap)
            Q_EMIT tapped(m_current);
        return KitWidget::mouseReleaseEvent(event);
    }
    m_dragFrom.reset();
    const qreal moved = m_offset - m_dragStartOffset;
    // Short drags return to the page nearest the start. From page 1, a release at 1.25 has moved
    // more than 0.2 and goes up to 2; one at 1.15 goes back to 1.
    int target = int(std::lround(m_dragStartOffset));
    if (moved > kPageViewTurnShare)
        target = int(std::ceil(m_offset));
    else if (moved < -kPageViewTurnShare)
        target = int(std::floor(m_offset));
    animateToPage(target, kSwipeSettleMs, QEasingCurve::OutCubic);
    if (tap)
        Q_EMIT tapped(m_current);
}

}  // namespace vorna
