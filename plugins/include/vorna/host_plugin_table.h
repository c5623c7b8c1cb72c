// The twelve plugins in the order in which every host registers them.
#pragma once

#include <vorna/host_plugin_libraries.h>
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

namespace host_plugin_table_detail {

constexpr bool sameText(const char *a, const char *b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr bool sameOrderAsLibraries()
{
    for (std::size_t i = 0; i < std::size(kHostPlugins); ++i) {
        if (!sameText(kHostPlugins[i].registrationName, kHostPluginLibraries[i].registrationName))
            return false;
    }
    return true;
}

}  // namespace host_plugin_table_detail

// Hosts that link the plugins and hosts that load them register them in one order.
static_assert(host_plugin_table_detail::sameOrderAsLibraries());

// Asks the engine for each plugin's registrar and registers the plugin with it.
inline void registerHostPluginTable(VornaEngineRef engine)
{
    for (const HostPlugin &plugin : kHostPlugins)
        plugin.registerWithRegistrar(
            VornaEngineGetRegistrarForPlugin(engine, plugin.registrationName));
}

}  // namespace vorna
