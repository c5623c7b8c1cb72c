#include "host_plugins.h"

#include <vorna/host_plugin_table.h>

namespace vorna::host {

void registerHostPlugins(VornaEngineRef engine)
{
    registerHostPluginTable(engine);
}

}  // namespace vorna::host
