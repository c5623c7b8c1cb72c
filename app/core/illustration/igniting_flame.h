#pragma once

#include "core/utils/clock.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QPainter;

namespace vorna {

// The application's progress indicator: a gas flame that ignites, burns, shrinks and goes
// out while a spark circles it, once every 1600 ms. Time comes from Clock; with reduced
// motion the flame stands still at full size.
class IgnitingFlame final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int periodMs = 1600;

    // size: the side of the square box. Without a colour the flame has its gold gradient
    // and the spark glows cream.
    explicit IgnitingFlame(qreal size, std::optional<QColor> color = std::nullopt,
                           QWidget *parent = nullptr);
    ~IgnitingFlame() override;

    qreal flameSize() const { return m_size; }
    const std::optional<QColor> &color() const { return m_color; }
    void setColor(std::optional<QColor> color);

    // The animation value t in [0, 1) now; 0.5 while motion is reduced.
    qreal progress() const;
    bool isTicking() const { return m_frameTimer != 0; }

    // from + (to − from) · easeInOutCubic(clamp(u, 0, 1)).
    static qreal ease(qreal u, qreal from, qreal to);
    static qreal igniteScale(qreal t);
    static qreal igniteOpacity(qreal t);

    // One frame of the loader at t in the square box; for painters that draw the loader
    // inside their own widget.
    static void paintFrame(QPainter &painter, const QRectF &box, qreal t,
                           const std::optional<QColor> &color);
    // The flame drop alone, filling box (0.47 × 0.59 of the loader's side).
    static void paintFlame(QPainter &painter, const QRectF &box,
                           const std::optional<QColor> &color);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool motionReduced() const;
    void scheduleFrame();
    void stopFrames();

    qreal m_size;
    std::optional<QColor> m_color;
    qint64 m_startMs;
    Clock::TimerId m_frameTimer = 0;
};

}  // namespace vorna
