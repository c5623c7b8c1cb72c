// One stand-in plugin library: its registration entry records the registrar it was given.
// Built once per plugin with VORNA_STANDIN_ENTRY and VORNA_STANDIN_NAME set.

#include "report.h"

#include <vorna/plugins.h>

void VORNA_STANDIN_ENTRY(VornaPluginRegistrarRef registrar)
{
    ReportLine("plugin_registered %s %p", VORNA_STANDIN_NAME, static_cast<void *>(registrar));
}
