#pragma once

#include "vor_road_position.h"

#include "core/utils/clock.h"
#include "core/widget/kit/kit_widget.h"

namespace vorna {

// A thin band, 26 pixels high, that tells without words that orders are on their way: one
// small delivery figure (two with several orders) walks along a dashed road, shoulders a
// cylinder, rides a bike, sets it down and walks off, over and over. It animates on the
// app's clock while animations are allowed; with reduced motion everything stands still.
class VornaRoadStrip final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 26;
    static constexpr std::chrono::milliseconds kFrame{16};

    explicit VornaRoadStrip(int ongoingCount, QWidget *parent = nullptr);
    ~VornaRoadStrip() override;

    // Only the number of figures changes; the timeline goes on.
    void setOngoingCount(int count);
    int lanes() const { return qBound(1, m_ongoingCount, 2); }
    // Milliseconds since the strip started.
    qreal elapsedMs() const { return m_elapsedMs; }
    bool isTicking() const { return m_ticker != 0; }
    // The figure of lane 0 (near) or 1 (far, 42 % of a cycle behind) at elapsedMs.
    VorRoadPosition laneAt(int lane) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void appearanceChanged() override;
    void showEvent(QShowEvent *event) override;

private:
    void followMotion();
    void tick();
    void paintLane(QPainter &painter, int lane) const;

    int m_ongoingCount;
    qint64 m_t0;
    qreal m_elapsedMs = 0;
    Clock::TimerId m_ticker = 0;
};

}  // namespace vorna
