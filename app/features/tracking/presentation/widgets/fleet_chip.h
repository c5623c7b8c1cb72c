#pragma once

#include "features/tracking/data/models/fleet_item.h"

#include <QWidget>

namespace vorna {

class FlowRow;
class TrackPill;

// The status strip of one delivery on the road: how far away it is, and whether it runs late
// or has lost its signal. Pills that wrap; used in the fleet rows and the dealer's order cards.
class FleetChip final : public QWidget
{
    Q_OBJECT

public:
    explicit FleetChip(FleetItem item, QWidget *parent = nullptr);

    // The first pill's text for item, in the language of context.
    static QString etaText(const QWidget *context, const FleetItem &item);

    void setItem(FleetItem item);
    TrackPill *etaPill() const { return m_eta; }
    TrackPill *latePill() const { return m_late; }
    TrackPill *lostPill() const { return m_lost; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void present();

    FleetItem m_item;
    FlowRow *m_row;
    TrackPill *m_eta;
    TrackPill *m_late;
    TrackPill *m_lost;
};

}  // namespace vorna
