#pragma once

#include "features/tracking/presentation/cubit/delivery_track_state.h"

#include "core/widget/kit/kit_widget.h"

#include <optional>

namespace vorna {

class KitText;
class RouteProgress;
class TrackPill;

// The top of the tracking sheet: how far away the agent is, the line below it, the route
// progress, the stale and reconnecting chips and the estimate note. Announced to screen
// readers as it changes.
class EtaHeader final : public KitWidget
{
    Q_OBJECT

public:
    // What the header shows for a state, in the language of context.
    struct Content
    {
        QString headline{};
        QString line{};
        bool delivered = false;
        // 1 − remaining ÷ route length, when both are known and the track runs.
        std::optional<double> progress{};
        // Minutes since the stale position was taken, 1 to 999.
        std::optional<qint64> staleMinutes{};
        bool reconnecting = false;
        bool estimateNote = false;

        bool operator==(const Content &) const = default;
    };
    static Content contentFor(const QWidget *context, const DeliveryTrackLoaded &state);

    explicit EtaHeader(DeliveryTrackLoaded state, QWidget *parent = nullptr);

    void setState(DeliveryTrackLoaded state);
    const Content &content() const { return m_content; }
    KitText *headline() const { return m_headline; }
    KitText *line() const { return m_line; }
    RouteProgress *progress() const { return m_progress; }
    TrackPill *staleChip() const { return m_stale; }
    TrackPill *reconnectingChip() const { return m_reconnecting; }
    KitText *estimateNote() const { return m_note; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void appearanceChanged() override;

private:
    void present();
    // The headline shrinks to fit one line.
    void fitHeadline();

    DeliveryTrackLoaded m_state;
    Content m_content;
    KitText *m_headline;
    QWidget *m_vehicle;
    KitText *m_line;
    RouteProgress *m_progress;
    TrackPill *m_stale;
    TrackPill *m_reconnecting;
    KitText *m_note;
};

}  // namespace vorna
