#include "media_settings.h"

#include "provider.h"

namespace vorna {

MediaSettings MediaSettings::of(const QWidget *context)
{
    const MediaSettings *provided = ProviderScope::find<MediaSettings>(context);
    return provided ? *provided : platformDefaults();
}

MediaSettings MediaSettings::platformDefaults()
{
    return {};
}

bool useStackedLayout(const QWidget *context)
{
    return MediaSettings::of(context).scale(10) > 20;
}

}  // namespace vorna
