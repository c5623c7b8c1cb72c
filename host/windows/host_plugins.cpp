#include "host_plugins.h"

#include <vorna/host_plugin_table.h>

void RegisterHostPlugins(VornaEngineRef engine)
{
    // Eleven come from libraries beside the program; Firebase core is linked in.
    vorna::registerHostPluginTable(engine);
}
