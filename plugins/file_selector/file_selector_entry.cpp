/*
 * Creates the plugin, installs its handlers and gives it to the registrar to keep, because the
 * handlers point to it.
 */
#include "file_selector_plugin.h"

#include <vorna/engine/plugin_registrar.h>
#include <vorna/plugins.h>

extern "C" void VornaFileSelectorPluginRegister(VornaPluginRegistrarRef ref)
{
    auto *registrar = vorna::engine::PluginRegistrar::fromRef(ref);
    if (!registrar)
        return;
    auto plugin = std::make_unique<vorna::plugins::FileSelectorPlugin>();
    plugin->install(registrar->messenger());
    registrar->keep(std::move(plugin));
}
