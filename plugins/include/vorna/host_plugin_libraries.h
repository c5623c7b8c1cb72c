// Where the twelve plugins live, in the order in which every host registers them: for a
// host that loads each plugin's library when its channel is first used instead of linking
// it. The library is the file name without "lib" and the suffix; none when the plugin is
// linked into the host.
#pragma once

#include <vorna/channel_names.h>
#include <vorna/plugins.h>

#include <iterator>

namespace vorna {

struct HostPluginLibrary
{
    const char *registrationName;
    const char *channel;
    const char *library;
    const char *entryName;
};

inline constexpr HostPluginLibrary kHostPluginLibraries[] = {
    {VORNA_PLUGIN_APP_LINKS, channels::kAppLinks, "vorna_app_links_plugin",
     "VornaAppLinksPluginRegister"},
    {VORNA_PLUGIN_CONNECTIVITY, channels::kConnectivity, "vorna_connectivity_plugin",
     "VornaConnectivityPluginRegister"},
    {VORNA_PLUGIN_FILE_SELECTOR, channels::kFileSelector, "vorna_file_selector_plugin",
     "VornaFileSelectorPluginRegister"},
    {VORNA_PLUGIN_FIREBASE_CORE, channels::kFirebaseCore, nullptr,
     "VornaFirebaseCorePluginRegister"},
    {VORNA_PLUGIN_SECURE_STORAGE, channels::kSecureStorage, "vorna_secure_storage_plugin",
     "VornaSecureStoragePluginRegister"},
    {VORNA_PLUGIN_LOCAL_TIMEZONE, channels::kLocalTimezone, "vorna_local_timezone_plugin",
     "VornaLocalTimezonePluginRegister"},
    {VORNA_PLUGIN_GEOLOCATION, channels::kGeolocation, "vorna_geolocation_plugin",
     "VornaGeolocationPluginRegister"},
    {VORNA_PLUGIN_LOCAL_AUTH, channels::kLocalAuth, "vorna_local_auth_plugin",
     "VornaLocalAuthPluginRegister"},
    {VORNA_PLUGIN_PERMISSIONS, channels::kPermissions, "vorna_permissions_plugin",
     "VornaPermissionsPluginRegister"},
    {VORNA_PLUGIN_PRINTING, channels::kPrinting, "vorna_printing_plugin",
     "VornaPrintingPluginRegister"},
    {VORNA_PLUGIN_SHARING, channels::kSharing, "vorna_sharing_plugin",
     "VornaSharingPluginRegister"},
    {VORNA_PLUGIN_URL_LAUNCHER, channels::kUrlLauncher, "vorna_url_launcher_plugin",
     "VornaUrlLauncherPluginRegister"},
};
static_assert(std::size(kHostPluginLibraries) == 12);

}  // namespace vorna
