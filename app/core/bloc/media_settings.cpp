/*
 * Resolves the settings in steps: those provided above the widget, then the current
 * DeviceSettings, then the plain defaults.
 */
#include "media_settings.h"

#include "device_settings.h"
#include "provider.h"

namespace vorna {

MediaSettings MediaSettings::of(const QWidget *context)
{
    const MediaSettings *provided = ProviderScope::find<MediaSettings>(context);
    return provided ? *provided : platformDefaults();
}

MediaSettings MediaSettings::platformDefaults()
{
    const DeviceSettings *device = DeviceSettings::current();
    return device ? device->media() : MediaSettings{};
}

bool deviceReducesMotion()
{
    const DeviceSettings *device = DeviceSettings::current();
    return device && device->reducesMotion();
}

bool useStackedLayout(const QWidget *context)
{
    // A scale of 2.0 gives 20 and stays side by side; 2.1 gives 21 and stacks.
    return MediaSettings::of(context).scale(10) > 20;
}

}  // namespace vorna
