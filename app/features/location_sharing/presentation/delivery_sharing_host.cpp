/*
 * Passes window and identity events on to the cubit around a child laid out without margins. The
 * cubit is held by reference, so it must outlive the host.
 */
#include "delivery_sharing_host.h"

#include "location_sharing_cubit.h"

#include "core/bloc/owner.h"
#include "core/widget/kit/window_lifecycle.h"

#include <QVBoxLayout>

namespace vorna {

DeliverySharingHost::DeliverySharingHost(QWidget *child, LocationSharingCubit &cubit,
                                         IdentityListen listenIdentity, QWidget *parent)
    : QWidget(parent)
    , m_cubit(cubit)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(child);
    auto *lifecycle = new WindowLifecycle(this);
    connect(lifecycle, &WindowLifecycle::resumed, this, [this] { launch(m_cubit.retrySensor()); });
    // Kept as a member because the listener captures this and must end with the host.
    if (listenIdentity)
        m_identity = listenIdentity([this] { launch(m_cubit.refresh()); });
}

}  // namespace vorna
