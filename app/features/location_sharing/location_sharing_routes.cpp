/*
 * Builds the sharing objects and hands them to the cubit, which becomes the sole owner of the
 * sharer. Nothing is started here: the periodic refresh begins with the cubit's start().
 */
#include "location_sharing_routes.h"

#include "data/device_location_gateway.h"
#include "data/device_position_source.h"
#include "data/repository_position_poster.h"
#include "data/secure_consent_store.h"

#include "l10n/l10n.h"

#include <QPointer>

namespace vorna {

std::unique_ptr<LocationSharingCubit>
makeLocationSharingCubit(LocationSharingCubit::AgentLookup agentLookup, const QWidget *textContext,
                         bool platformSupported)
{
    // The notice texts are looked up when the source calls for them, not now. QPointer turns null
    // once the widget is destroyed, so the texts are then empty instead of being read through a
    // dangling pointer.
    const QPointer<const QWidget> context(textContext);
    auto source = std::make_shared<DevicePositionSource>(
        [context] { return context ? l10n::shareLocNoticeTitle(context) : QString(); },
        [context] { return context ? l10n::shareLocNoticeBody(context) : QString(); });
    auto poster = std::make_shared<RepositoryPositionPoster>();
    auto sharer = std::make_unique<DeliveryLocationSharer>(std::move(source), std::move(poster));
    return std::make_unique<LocationSharingCubit>(LocationSharingCubit::Parts{
        .consentStore = std::make_shared<SecureConsentStore>(),
        .agentLookup = std::move(agentLookup),
        .sharer = std::move(sharer),
        .gateway = std::make_shared<DeviceLocationGateway>(),
        .platformSupported = platformSupported,
    });
}

}  // namespace vorna
