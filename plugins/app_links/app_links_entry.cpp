/*
 * Creates the app links plugin with the engine's messenger and gives it to the registrar to keep.
 */
#include "app_links_plugin.h"

#include <vorna/engine/plugin_registrar.h>
#include <vorna/plugins.h>

extern "C" void VornaAppLinksPluginRegister(VornaPluginRegistrarRef ref)
{
    auto *registrar = vorna::engine::PluginRegistrar::fromRef(ref);
    if (!registrar)
        return;
    registrar->keep(std::make_unique<vorna::plugins::AppLinksPlugin>(registrar->messenger()));
}
