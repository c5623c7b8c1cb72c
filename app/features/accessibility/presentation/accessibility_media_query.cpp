#include "accessibility_media_query.h"

#include "accessibility_cubit.h"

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
    : m_scope(&ProviderScope::of(host))
    , m_cubit(cubit)
    , m_device(device)
    , m_deviceReducesMotion(deviceReducesMotion)
    , m_merged(applyAccessibility(device, cubit.state(), deviceReducesMotion))
{
    m_scope->provide(&m_merged);
    m_subscription = cubit.listen([this](const AccessibilityState &state) { update(state); });
}

AccessibilityMediaQuery::~AccessibilityMediaQuery()
{
    if (m_scope)
        m_scope->remove<MediaSettings>();
}

void AccessibilityMediaQuery::setDeviceSettings(const MediaSettings &device,
                                                bool deviceReducesMotion)
{
    m_device = device;
    m_deviceReducesMotion = deviceReducesMotion;
    update(m_cubit.state());
}

void AccessibilityMediaQuery::update(const AccessibilityState &state)
{
    const MediaSettings merged = applyAccessibility(m_device, state, m_deviceReducesMotion);
    if (merged == m_merged)
        return;
    m_merged = merged;
    Q_EMIT changed();
}

}  // namespace vorna
