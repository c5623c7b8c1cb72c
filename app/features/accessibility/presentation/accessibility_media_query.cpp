/*
 * Merges the device's media settings with the app's accessibility state and provides the result
 * through the host's ProviderScope. Changes arrive from the cubit's subscription or from
 * DeviceSettings, and both end in update, which merges again and notifies only on a difference.
 */
#include "accessibility_media_query.h"

#include "accessibility_cubit.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/device_settings.h"
#include "core/bloc/provider.h"

namespace vorna {

MediaSettings applyAccessibility(const MediaSettings &device, const AccessibilityState &state,
                                 bool deviceReducesMotion)
{
    MediaSettings merged = device;
    merged.textScale = state.textScale.value_or(device.textScale);
    merged.boldText = device.boldText || state.boldText;
    merged.highContrast = device.highContrast || state.highContrast;
    merged.disableAnimations =
        device.disableAnimations || deviceReducesMotion || state.reduceMotion;
    return merged;
}

AccessibilityMediaQuery::AccessibilityMediaQuery(QWidget *host, AccessibilityCubit &cubit,
                                                 MediaSettings device, bool deviceReducesMotion)
    : m_host(host)
    , m_scope(&ProviderScope::of(host))
    , m_cubit(cubit)
    , m_device(device)
    , m_deviceReducesMotion(deviceReducesMotion)
    , m_merged(applyAccessibility(device, cubit.state(), deviceReducesMotion))
{
    // Provides the address of the member, so update can assign in place without providing again.
    m_scope->provide(&m_merged);
    m_scope->provide(this);
    m_subscription = cubit.listen([this](const AccessibilityState &state) { update(state); });
    if (const DeviceSettings *settings = DeviceSettings::current()) {
        connect(settings, &DeviceSettings::changed, this, [this, settings] {
            setDeviceSettings(settings->media(), settings->reducesMotion());
        });
    }
}

AccessibilityMediaQuery::~AccessibilityMediaQuery()
{
    // The scope may be destroyed first; the QPointer is then null and nothing is left to remove.
    if (m_scope) {
        m_scope->remove<MediaSettings>();
        m_scope->remove<AccessibilityMediaQuery>();
    }
}

void AccessibilityMediaQuery::setDeviceSettings(const MediaSettings &device,
                                                bool deviceReducesMotion)
{
    const bool deviceChanged = device != m_device || deviceReducesMotion != m_deviceReducesMotion;
    m_device = device;
    m_deviceReducesMotion = deviceReducesMotion;
    // A device change can leave the merge untouched: with bold text on in the app, turning it on
    // in the device too changes nothing merged, yet listeners that show the device's flags need
    // the signal. When update returns true it has already emitted.
    if (!update(m_cubit.state()) && deviceChanged)
        Q_EMIT changed();
}

bool AccessibilityMediaQuery::update(const AccessibilityState &state)
{
    const MediaSettings merged = applyAccessibility(m_device, state, m_deviceReducesMotion);
    if (merged == m_merged)
        return false;
    // Stored before anyone is notified, so widgets that read the provided settings during the
    // notification see the new values.
    m_merged = merged;
    notifyAppearanceChanged(m_host);
    Q_EMIT changed();
    return true;
}

}  // namespace vorna
