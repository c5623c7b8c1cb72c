#pragma once

#include "location_sharing_state.h"

#include "core/bloc/subscription.h"

#include <QWidget>

namespace vorna {

class LocationSharingCubit;

// What stands in the way of sharing the agent's position, with the one action that clears
// it; the active chip while sharing; nothing, taking no space, while idle. Reads the
// LocationSharingCubit provided above parent (none: nothing shown).
class SharingStatusCard final : public QWidget
{
    Q_OBJECT

public:
    explicit SharingStatusCard(QWidget *parent);

    // The element on show ("sharing-active", "sharing-needs-consent", …), or null.
    QWidget *current() const { return m_current; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void show(const LocationSharingState &state);
    QCoro::Task<void> askConsent();

    LocationSharingCubit *m_cubit;
    QWidget *m_current = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
