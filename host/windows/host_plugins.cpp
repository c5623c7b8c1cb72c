#include "host_plugins.h"

#include <vorna/plugins.h>

namespace {

struct HostPlugin
{
    const char *registrationName;
    void (*registerPlugin)(VornaPluginRegistrarRef registrar);
};

} // namespace

void RegisterHostPlugins(VornaEngineRef engine)
{
    // Eleven come from libraries beside the program; Firebase core is linked in.
    const HostPlugin plugins[] = {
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
    for (const HostPlugin &plugin : plugins)
        plugin.registerPlugin(VornaEngineGetRegistrarForPlugin(engine, plugin.registrationName));
}
