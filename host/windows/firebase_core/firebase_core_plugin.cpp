#include <vorna/plugins.h>

// Firebase core, linked into the host program. The app library never asks it to initialise on
// Windows, so it registers no handler and stays idle.
void VornaFirebaseCorePluginRegister(VornaPluginRegistrarRef registrar)
{
    static_cast<void>(registrar);
}
