#include "main.h"

#include <vorna/engine/app_host.h>

// The default entry point the engine calls with the program's arguments in UTF-8.
extern "C" __attribute__((visibility("default"))) void vorna_app_main(int argumentCount,
                                                                      const char *const *arguments)
{
    QStringList texts;
    for (int i = 0; i < argumentCount && arguments; ++i)
        texts.push_back(QString::fromUtf8(arguments[i]));
    vorna::main_vorna_prod(std::move(texts));
}
