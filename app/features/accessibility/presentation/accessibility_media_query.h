#pragma once

#include "core/bloc/media_settings.h"
#include "core/bloc/subscription.h"

#include <QObject>
#include <QPointer>

namespace vorna {

class AccessibilityCubit;
class ProviderScope;
struct AccessibilityState;

// The media settings with the app's accessibility settings merged in: the text scale
// when one is set, and each flag when either the device or the app has it on.
MediaSettings applyAccessibility(const MediaSettings &device, const AccessibilityState &state,
                                 bool deviceReducesMotion);

// Provides the merged media settings to everything below host and keeps them current as
// the holder and the device's settings (DeviceSettings) change, so screens follow the
// settings without knowing the holder: every change reaches host's whole tree as an
// appearance change. It provides itself too, for the accessibility page, which shows what
// the device has on. The holder outlives it.
class AccessibilityMediaQuery final : public QObject
{
    Q_OBJECT

public:
    AccessibilityMediaQuery(QWidget *host, AccessibilityCubit &cubit,
                            MediaSettings device = MediaSettings::platformDefaults(),
                            bool deviceReducesMotion = vorna::deviceReducesMotion());
    ~AccessibilityMediaQuery() override;

    const MediaSettings &settings() const { return m_merged; }
    // The device's own settings, before the app's are merged in.
    const MediaSettings &deviceSettings() const { return m_device; }
    bool deviceReducesMotion() const { return m_deviceReducesMotion; }
    void setDeviceSettings(const MediaSettings &device, bool deviceReducesMotion);

Q_SIGNALS:
    // The merged or the device's settings changed; host's tree has had the appearance
    // change.
    void changed();

private:
    // True when the merged settings changed.
    bool update(const AccessibilityState &state);

    QPointer<QWidget> m_host;
    QPointer<ProviderScope> m_scope;
    AccessibilityCubit &m_cubit;
    MediaSettings m_device;
    bool m_deviceReducesMotion;
    MediaSettings m_merged;
    Subscription m_subscription;
};

}  // namespace vorna
