// The twelve plugins in the order in which every host registers them.
#pragma once

#include <vorna/plugins.h>

#include <iterator>

namespace vorna {

struct HostPlugin
{
    const char *registrationName;
    void (*registerWithRegistrar)(VornaPluginRegistrarRef registrar);
};

inline constexpr HostPlugin kHostPlugins[] = {
    {VORNA_PLUGIN_APP_LINKS, VornaAppLinksPluginRegister},
    {VORNA_PLUGIN_CONNECTIVITY, VornaConnectivityPluginRegister},
    {VORNA_PLUGIN_FILE_SELECTOR, VornaFileSelectorPluginRegister},
    {VORNA_PLUGIN_FIREBASE_CORE, VornaFirebaseCorePluginRegister},
    {VORNA_PLUGIN_SECURE_STORAGE, VornaSecureStoragePluginRegister},
    {VORNA_PLUGIN_LOCAL_TIMEZONE, VornaLocalTimezonePluginRegister},
    {VORNA_PLUGIN_GEOLOCATION, VornaGeolocationPluginRegister},
    {VORNA_PLUGIN_LOCAL_AUTH, VornaLocalAuthPluginRegister},
    {VORNA_PLUGIN_PERMISSIONS, VornaPermissionsPluginRegister},
    {VORNA_PLUGIN_PRINTING, VornaPrintingPluginRegister},
    {VORNA_PLUGIN_SHARING, VornaSharingPluginRegister},
    {VORNA_PLUGIN_URL_LAUNCHER, VornaUrlLauncherPluginRegister},
};
static_assert(std::size(kHostPlugins) == 12);

// Asks the engine for each plugin's registrar and registers the plugin with it.
inline void registerHostPluginTable(VornaEngineRef engine)
{
    for (const HostPlugin &plugin : kHostPlugins)
        plugin.registerWithRegistrar(
            VornaEngineGetRegistrarForPlugin(engine, plugin.registrationName));
}

}  // namespace vorna
