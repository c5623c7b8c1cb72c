#pragma once

#include "tracking_card.h"
#include "tracking_texts.h"

#include <vector>

namespace vorna {

// The three steps of a delivery: dispatched, out for delivery, delivered; in transit and on
// arrival the middle one is in progress, once delivered all three are done.
class TimelineCard final : public TrackingCard
{
    Q_OBJECT

public:
    explicit TimelineCard(LiveTrackPhase phase, QWidget *parent = nullptr);

    struct Step
    {
        bool done = false;
        bool inProgress = false;
        bool last = false;
    };
    static std::vector<Step> stepsFor(LiveTrackPhase phase);
    // What screen readers read for each step: "<label>, <state>".
    const QStringList &stepNames() const { return m_stepNames; }

private:
    QStringList m_stepNames;
};

}  // namespace vorna
