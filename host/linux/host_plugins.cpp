/*
 * Asks the engine for one registrar for each row of the plugin table, in table order, and hands it
 * to that plugin. Rows that name a library go to DeferredPlugin with the library's path, channel
 * and entry name; a row without one is registered directly.
 */
#include "host_plugins.h"

#include "deferred_plugin.h"

#include <vorna/engine/app_host.h>
#include <vorna/host_plugin_libraries.h>

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <cstring>
#include <dlfcn.h>

namespace vorna::host {

namespace {

// The plugins' libraries lie beside the engine's.
QString pluginFolder()
{
    // dladdr finds the file that holds an engine function, and the folder of that file is the
    // answer.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&VornaEngineGetRegistrarForPlugin), &info) ||
        !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

}  // namespace

void registerHostPlugins(VornaEngineRef engine)
{
    const QDir folder(pluginFolder());
    for (const HostPluginLibrary &plugin : kHostPluginLibraries) {
        VornaPluginRegistrarRef registrar =
            VornaEngineGetRegistrarForPlugin(engine, plugin.registrationName);
        if (!plugin.library) {
            VornaFirebaseCorePluginRegister(registrar);
            continue;
        }
        DeferredPlugin *deferred = DeferredPlugin::install(
            registrar, QString::fromLatin1(plugin.channel),
            folder.filePath(QStringLiteral("lib%1.so").arg(QLatin1String(plugin.library))),
            QByteArray(plugin.entryName));
        // Incoming links arrive without a call: that plugin listens once the first screen
        // is drawn.
        if (deferred && std::strcmp(plugin.channel, channels::kAppLinks) == 0)
            engine::afterFirstScreen([deferred = QPointer<DeferredPlugin>(deferred)] {
                // The QPointer is null by now if the plugin object was destroyed before the first
                // screen.
                if (deferred)
                    deferred->load();
            });
    }
}

}  // namespace vorna::host
