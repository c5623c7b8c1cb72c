#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QEasingCurve>
#include <QVariantAnimation>

#include <optional>
#include <vector>

namespace vorna {

// Pages side by side, one filling the view at a time. The owner moves between them
// (animated, or at once under reduced motion); with swiping on, a horizontal drag of the
// mouse moves them too. The current page is the one that covers most of the view; only the
// pages in view are shown, so the keyboard reaches only those.
class VornaPageView final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr int kSwipeSettleMs = 250;

    explicit VornaPageView(QWidget *parent = nullptr);

    // The view takes ownership.
    void addPage(QWidget *page);
    int count() const { return int(m_pages.size()); }
    QWidget *page(int index) const { return m_pages.at(index); }
    int currentIndex() const { return m_current; }

    void setSwipeEnabled(bool enabled) { m_swipeEnabled = enabled; }

    // An index outside the pages is held to the nearest page.
    void animateToPage(int index, int durationMs, QEasingCurve curve);
    void jumpToPage(int index);
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }

signals:
    void pageChanged(int index);
    // A left click released where it was pressed (no swipe) on the page at index.
    void tapped(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setOffset(qreal offset);
    void placePages();
    int clampIndex(int index) const;

    std::vector<QWidget *> m_pages;
    qreal m_offset = 0;
    int m_current = 0;
    bool m_swipeEnabled = false;
    std::optional<QPointF> m_pressAt;
    std::optional<QPointF> m_dragFrom;
    qreal m_dragStartOffset = 0;
    QVariantAnimation m_animation;
};

}  // namespace vorna
