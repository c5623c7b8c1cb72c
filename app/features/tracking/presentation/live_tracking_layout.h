#pragma once

#include "live_tracking_cards.h"

#include "features/tracking/presentation/cubit/delivery_track_state.h"

#include "core/bloc/subscription.h"
#include "core/widget/kit/kit_widget.h"

namespace vorna {

class DeliveryTrackCubit;
class EtaHeader;
class LiveDeliveryMap;
class SharePanel;
class TrackingSheet;

// What the customer sees while the order is on its way: the live map filling the area and,
// over its lower part, the sheet with the arrival headline, the agent, the share panel, the
// order's summary and its timeline. Follows the holder's loaded states; the host shows it
// only for a waiting or live track, or one delivered with a known position.
class LiveTrackingLayout final : public KitWidget
{
    Q_OBJECT

public:
    LiveTrackingLayout(DeliveryTrackCubit &cubit, LiveTrackingCards cards,
                       QWidget *parent = nullptr);
    ~LiveTrackingLayout() override;

    // The agent row's name and phone: the track's, else the order's; empty when neither.
    static std::pair<QString, QString> agentContact(const DeliveryTrackModel &track,
                                                    const LiveTrackingCards &cards);

    LiveDeliveryMap *map() const { return m_map; }
    TrackingSheet *sheet() const { return m_sheet; }
    EtaHeader *header() const { return m_header; }
    SharePanel *sharePanel() const { return m_share; }
    // Null while no agent is known or the track has ended.
    QWidget *agentRow() const { return m_agent; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void follow(const DeliveryTrackLoaded &state);
    void placeLayers();
    void rebuildAgentRow();

    DeliveryTrackCubit &m_cubit;
    LiveTrackingCards m_cards;
    DeliveryTrackLoaded m_state;
    LiveDeliveryMap *m_map;
    TrackingSheet *m_sheet;
    EtaHeader *m_header;
    QWidget *m_agentSlot;
    QWidget *m_agent = nullptr;
    SharePanel *m_share;
    Subscription m_subscription;
};

}  // namespace vorna
