#include "main.h"

#include <vorna/engine/app_host.h>

// The default entry point the engine calls; the app does not use its arguments.
extern "C" __attribute__((visibility("default"))) void vorna_app_main(int, const char *const *)
{
    vorna::main_vorna_prod();
}
