/*
 * Builds the secure-storage plugin over the credential store, connects it to the messenger and
 * hands it to the registrar. The file store is passed as a factory, so it is created only if the
 * plugin asks for it.
 */
#include "keychain_backend.h"
#include "owner_file_backend.h"
#include "secure_storage_plugin.h"

#include <vorna/engine/plugin_registrar.h>
#include <vorna/plugins.h>

extern "C" void VornaSecureStoragePluginRegister(VornaPluginRegistrarRef ref)
{
    using namespace vorna::plugins;
    auto *registrar = vorna::engine::PluginRegistrar::fromRef(ref);
    if (!registrar)
        return;
    auto plugin = std::make_unique<SecureStoragePlugin>(
        std::make_unique<KeychainBackend>(QStringLiteral("vorna")),
        [] { return std::make_unique<OwnerFileBackend>(SecureStoragePlugin::fallbackFilePath()); });
    // install() has to come before the move, which empties the pointer. The handlers hold the
    // plugin's address, and moving the unique_ptr leaves that address unchanged.
    plugin->install(registrar->messenger());
    registrar->keep(std::move(plugin));
}
