#pragma once

#include "core/bloc/subscription.h"

#include <QWidget>

#include <functional>

namespace vorna {

class LocationSharingCubit;

// Wraps every page: refreshes the sharing holder on each identity change and retries a
// failed sensor when the window is shown again. Shows its child unchanged.
class DeliverySharingHost final : public QWidget
{
    Q_OBJECT

public:
    // Calls the listener on every change of the identity while the subscription lives.
    using IdentityListen = std::function<Subscription(std::function<void()> listener)>;

    DeliverySharingHost(QWidget *child, LocationSharingCubit &cubit, IdentityListen listenIdentity,
                        QWidget *parent = nullptr);

private:
    LocationSharingCubit &m_cubit;
    Subscription m_identity;
};

}  // namespace vorna
