/*
 * Supplies the registration entries of all plugins the tests link against, each of which only
 * notes that it was called. Tests read the list through fake::pluginRegistrations(), which
 * fake::Reset empties between tests.
 */
#include "fakes.h"

#include <vorna/plugins.h>

namespace fake {

std::vector<std::pair<std::string, std::string>> &pluginRegistrations()
{
    static std::vector<std::pair<std::string, std::string>> all;
    return all;
}

} // namespace fake

// Defines one entry that records its own name, as text, with the name of the registrar it
// received.
#define VORNA_FAKE_PLUGIN(entry)                                                    \
    void entry(VornaPluginRegistrarRef registrar)                                   \
    {                                                                               \
        fake::pluginRegistrations().emplace_back(#entry, fake::RegistrarName(registrar)); \
    }

VORNA_FAKE_PLUGIN(VornaAppLinksPluginRegister)
VORNA_FAKE_PLUGIN(VornaConnectivityPluginRegister)
VORNA_FAKE_PLUGIN(VornaFileSelectorPluginRegister)
VORNA_FAKE_PLUGIN(VornaSecureStoragePluginRegister)
VORNA_FAKE_PLUGIN(VornaLocalTimezonePluginRegister)
VORNA_FAKE_PLUGIN(VornaGeolocationPluginRegister)
VORNA_FAKE_PLUGIN(VornaLocalAuthPluginRegister)
VORNA_FAKE_PLUGIN(VornaPermissionsPluginRegister)
VORNA_FAKE_PLUGIN(VornaPrintingPluginRegister)
VORNA_FAKE_PLUGIN(VornaSharingPluginRegister)
VORNA_FAKE_PLUGIN(VornaUrlLauncherPluginRegister)
