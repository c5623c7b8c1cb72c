// Registration entries of the twelve platform plugins, in the order in which a host
// registers them. Each plugin serves the app library through named engine channels.
#pragma once

#include <vorna/engine.h>

#if defined(_WIN32)
#  if defined(VORNA_PLUGIN_BUILD)
#    define VORNA_PLUGIN_API __declspec(dllexport)
#  else
#    define VORNA_PLUGIN_API __declspec(dllimport)
#  endif
#else
#  define VORNA_PLUGIN_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Registration names: the text a host passes to VornaEngineGetRegistrarForPlugin.
#define VORNA_PLUGIN_APP_LINKS "VornaAppLinksPlugin"
#define VORNA_PLUGIN_CONNECTIVITY "VornaConnectivityPlugin"
#define VORNA_PLUGIN_FILE_SELECTOR "VornaFileSelectorPlugin"
#define VORNA_PLUGIN_FIREBASE_CORE "VornaFirebaseCorePlugin"
#define VORNA_PLUGIN_SECURE_STORAGE "VornaSecureStoragePlugin"
#define VORNA_PLUGIN_LOCAL_TIMEZONE "VornaLocalTimezonePlugin"
#define VORNA_PLUGIN_GEOLOCATION "VornaGeolocationPlugin"
#define VORNA_PLUGIN_LOCAL_AUTH "VornaLocalAuthPlugin"
#define VORNA_PLUGIN_PERMISSIONS "VornaPermissionsPlugin"
#define VORNA_PLUGIN_PRINTING "VornaPrintingPlugin"
#define VORNA_PLUGIN_SHARING "VornaSharingPlugin"
#define VORNA_PLUGIN_URL_LAUNCHER "VornaUrlLauncherPlugin"

VORNA_PLUGIN_API void VornaAppLinksPluginRegister(VornaPluginRegistrarRef registrar);
VORNA_PLUGIN_API void VornaConnectivityPluginRegister(VornaPluginRegistrarRef registrar);
VORNA_PLUGIN_API void VornaFileSelectorPluginRegister(VornaPluginRegistrarRef registrar);
// Linked into the host program itself, not a library of its own.
void VornaFirebaseCorePluginRegister(VornaPluginRegistrarRef registrar);
VORNA_PLUGIN_API void VornaSecureStoragePluginRegister(VornaPluginRegistrarRef registrar);
VORNA_PLUGIN_API void VornaLocalTimezonePluginRegister(VornaPluginRegistrarRef registrar);
VORNA_PLUGIN_API void VornaGeolocationPluginRegister(VornaPluginRegistrarRef registrar);
VORNA_PLUGIN_API void VornaLocalAuthPluginRegister(VornaPluginRegistrarRef registrar);
VORNA_PLUGIN_API void VornaPermissionsPluginRegister(VornaPluginRegistrarRef registrar);
VORNA_PLUGIN_API void VornaPrintingPluginRegister(VornaPluginRegistrarRef registrar);
VORNA_PLUGIN_API void VornaSharingPluginRegister(VornaPluginRegistrarRef registrar);
VORNA_PLUGIN_API void VornaUrlLauncherPluginRegister(VornaPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif
