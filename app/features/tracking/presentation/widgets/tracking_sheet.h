#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QVariantAnimation>

#include <array>

class QScrollArea;
class QVBoxLayout;

namespace vorna {

// The sheet over the live map: rounded top corners, a shadow above, a drag handle and one
// scrolling list. Dragged with the mouse between 0.2 and 0.92 of the height it stands in and
// let go, it snaps to the nearest of 0.2, 0.38 and 0.92; the wheel over the list first opens
// the sheet fully, then scrolls, and at the top of the list closes it a step at a time.
class TrackingSheet final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr std::array<double, 3> kSnaps{0.2, 0.38, 0.92};
    static constexpr double kRestingExtent = 0.38;
    // The shadow above the sheet, inside its geometry.
    static constexpr int kShadow = 12;

    explicit TrackingSheet(QWidget *parent = nullptr);

    // The list's column, under the drag handle.
    QVBoxLayout *column() const { return m_column; }
    QScrollArea *list() const { return m_list; }

    // The share of the host's height the sheet covers.
    double extent() const { return m_extent; }
    // At once, held within 0.2 and 0.92.
    void setExtent(double extent);
    // Animated unless motion is reduced.
    void snapTo(double extent);
    static double nearestSnap(double extent);
    QVariantAnimation &snapMotion() { return m_snap; }

    // The drag as the list's background and the handle hand it on: press, move and release
    // at a global vertical position.
    void dragStart(qreal globalY);
    void dragMove(qreal globalY);
    void dragEnd();
    bool isDragging() const { return m_dragging; }

signals:
    void extentChanged(double extent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    double hostHeight() const;

    QScrollArea *m_list;
    QVBoxLayout *m_column;
    QVariantAnimation m_snap;
    double m_extent = kRestingExtent;
    bool m_pressed = false;
    bool m_dragging = false;
    qreal m_pressY = 0;
    double m_pressExtent = 0;
};

}  // namespace vorna
