#pragma once

#include "vor_fig_pose.h"
#include "vorna_bike_painter.h"

#include "core/utils/clock.h"

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace vorna {

class VornaFigureOverflow;

// What a figure paints in one frame: the pose, the gait phase while it walks, the bob of
// the hips while it stands.
struct VorFigResolvedPose final
{
    VorFigPose pose{};
    std::optional<double> wheelAngle{};
    double bob = 0;

    bool operator==(const VorFigResolvedPose &) const = default;
};

// The resting pose of a carry mode: leaning 5° further and walking while it moves (and
// motion is allowed), else breathing gently (still while paused).
VorFigResolvedPose vornaFigureRestingPose(VorFigCarry carry, bool paused, bool moving, double nowMs,
                                          double speed);

// The bike with its wheels turning while it moves (and motion is allowed).
VornaBikePainter vornaBikeRidingPainter(const QColor &accent, const QColor &ink, bool paused,
                                        const QColor &load, bool moving, double nowMs,
                                        double speed);

// The delivery person on screen: plays a keyframe sequence once each time its key is set
// or changes, else shows the carry mode's resting pose, breathing, walking or riding.
// Frames come from Clock while it is shown; under reduced motion it stands still, on the
// last keyframe of a sequence. Layouts see only the figure's box; what a pose paints past
// it shows through a VornaFigureOverflow beside the figure in its parent.
class VornaFigure final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFrameMs = 16;

    struct Args
    {
        double scale = 1;  // 40 · scale by 46 · scale logical pixels
        VorFigCarry carry = VorFigCarry::none;
        bool moving = false;
        double speed = 1.5;  // gait and wheel cycles per second
        std::optional<VorFigSeq> seq{};
        QVariant seqKey{};  // the play trigger; null: never plays
        double seqMs = 1000;
        std::optional<QColor> color{};        // ink; default the theme's textPrimary
        std::optional<QColor> accentColor{};  // default the theme's accent
        std::optional<QColor> loadColor{};    // default the theme's surface
    };

    explicit VornaFigure(Args args, QWidget *parent = nullptr);
    ~VornaFigure() override;

    const Args &args() const { return m_args; }
    // A new key different from the old one (and not null) plays the sequence again.
    void setArgs(Args args);

    bool isPaused() const { return m_paused; }
    bool isTicking() const { return m_frameTimer != 0; }
    // Milliseconds since the figure was made.
    double nowMs() const;
    // Whether the bike is drawn rather than the person on foot.
    bool showsBike() const;
    VorFigResolvedPose resolvePose() const;
    VorFigColors colors() const;
    // Paints the current frame with the figure's box at the painter's origin.
    void paintFigure(QPainter &painter) const;
    // The room around the box that the poses and the bike paint into, in pixels.
    QMargins overflowMargins() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void readPaused();
    void syncTicker();
    void stopTicker();
    void syncOverflow();
    void refresh();

    Args m_args;
    qint64 m_t0;
    std::optional<qint64> m_seqStart;
    bool m_paused = false;
    Clock::TimerId m_frameTimer = 0;
    QPointer<VornaFigureOverflow> m_overflow;
};

}  // namespace vorna
