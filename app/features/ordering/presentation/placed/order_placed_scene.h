#pragma once

#include "core/illustration/vor_fig_pose.h"
#include "core/utils/clock.h"

#include <QPointF>
#include <QWidget>

#include <optional>

namespace vorna {

class SvgBuilder;
class VornaFigure;

// The short scene of the order-placed page: a figure wraps a package and throws it, the
// package lands, and a second figure picks it up and carries it off. It plays once over
// 6800 ms and holds its last frame; with reduced motion it shows a still picture instead and
// never starts. Time comes from Clock.
class OrderPlacedScene final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDurationMs = 6800;
    static constexpr int kFrameMs = 16;

    // One package: its top-left corner and size before the transform, which turns (degrees)
    // and scales it about its centre and then moves it by offset.
    struct Package
    {
        QPointF topLeft = {};
        double size = 0;
        bool taped = false;
        double scale = 1;
        double rotation = 0;
        QPointF offset = {};
    };
    struct Figure
    {
        QPointF topLeft = {};
        double scale = 1;
        bool moving = false;
        std::optional<VorFigSeq> seq = {};
        double seqMs = 1000;
        VorFigCarry carry = VorFigCarry::none;
    };
    struct Puff
    {
        QPointF topLeft = {};
        double scale = 1;
        double opacity = 0;
    };
    // What one frame shows at t milliseconds over a width and a height, back to front.
    struct Frame
    {
        double groundY = 0;
        Figure first;
        std::optional<Package> wrapped;
        std::optional<Package> inFlight;
        std::optional<Puff> puff;
        std::optional<Package> landed;
        std::optional<Figure> second;
    };
    static Frame frameAt(double t, double width, double height);

    explicit OrderPlacedScene(int height, QWidget *parent = nullptr);
    ~OrderPlacedScene() override;

    // Milliseconds into the scene, 0 before it starts, at most kDurationMs.
    double elapsedMs() const;
    bool isStill() const { return m_still != nullptr; }
    bool isRunning() const { return m_timer != 0; }
    VornaFigure *firstFigure() const { return m_first; }
    VornaFigure *secondFigure() const { return m_second; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void start();
    void tick();
    void placeFigures();
    void paintPackage(QPainter &painter, const Package &package) const;

    const int m_height;
    bool m_started = false;
    bool m_reduceMotion = false;
    qint64 m_startMs = 0;
    Clock::TimerId m_timer = 0;
    SvgBuilder *m_still = nullptr;
    VornaFigure *m_first = nullptr;
    VornaFigure *m_second = nullptr;
};

}  // namespace vorna
