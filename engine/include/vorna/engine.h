// C interface of the Vorna UI engine: everything a host program needs to run the
// app library inside one of its windows. Strings are UTF-8 unless stated otherwise.
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#  if defined(VORNA_ENGINE_BUILD)
#    define VORNA_ENGINE_API __declspec(dllexport)
#  else
#    define VORNA_ENGINE_API __declspec(dllimport)
#  endif
#else
#  define VORNA_ENGINE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// What the engine is to run. Relative paths are resolved against the folder of the
// running executable, never against the current directory.
typedef struct VornaEngineProject
{
    const char *assetBundlePath;  // folder of the engine's asset bundle
    const char *icuDataPath;      // the ICU data file
    const char *appLibraryPath;   // the app library (data/app.so)
    const char *entryPointName;   // empty or null: the app library's default entry point
    int entryArgumentCount;
    const char *const *entryArguments;  // UTF-8, without the program name
} VornaEngineProject;

typedef struct VornaViewController *VornaViewControllerRef;
typedef struct VornaEngine *VornaEngineRef;
typedef struct VornaView *VornaViewRef;
typedef struct VornaPluginRegistrar *VornaPluginRegistrarRef;

// Native handles: HWND / HMONITOR on Windows, QWidget * / QScreen * elsewhere.
typedef void *VornaNativeWindow;
typedef void *VornaNativeMonitor;

typedef void (*VornaNextFrameCallback)(void *userData);

// Creates the engine from the project, starts the app library and makes a view of
// the given size in physical pixels. Never null; the engine or the view of the
// controller is null when it could not be made.
VORNA_ENGINE_API VornaViewControllerRef
VornaViewControllerCreate(int width, int height, const VornaEngineProject *project);

// Destroys the view and the engine. The app library stays loaded for the process.
VORNA_ENGINE_API void VornaViewControllerDestroy(VornaViewControllerRef controller);

VORNA_ENGINE_API VornaEngineRef VornaViewControllerGetEngine(VornaViewControllerRef controller);
VORNA_ENGINE_API VornaViewRef VornaViewControllerGetView(VornaViewControllerRef controller);

VORNA_ENGINE_API VornaNativeWindow VornaViewGetNativeWindow(VornaViewRef view);

// Offers a message of the top-level window to the engine first. Returns true when the
// engine handled it; *result then holds the value to return from the window procedure.
VORNA_ENGINE_API bool VornaViewControllerHandleTopLevelMessage(VornaViewControllerRef controller,
                                                               VornaNativeWindow window,
                                                               uint32_t message, uintptr_t wparam,
                                                               intptr_t lparam, intptr_t *result);

VORNA_ENGINE_API void VornaEngineReloadSystemFonts(VornaEngineRef engine);

// Calls callback once, after the engine has drawn its next frame.
VORNA_ENGINE_API void VornaEngineSetNextFrameCallback(VornaEngineRef engine,
                                                      VornaNextFrameCallback callback,
                                                      void *userData);

VORNA_ENGINE_API void VornaViewControllerForceRedraw(VornaViewControllerRef controller);

// The registrar through which the plugin of the given registration name registers
// its channel handlers.
VORNA_ENGINE_API VornaPluginRegistrarRef VornaEngineGetRegistrarForPlugin(VornaEngineRef engine,
                                                                          const char *pluginName);

// Points the engine's and the app library's output at the process's current
// standard output and standard error (after a console was attached, for example).
VORNA_ENGINE_API void VornaEngineResyncOutputStreams(void);

// DPI of a monitor: 96 at 100 % scale.
VORNA_ENGINE_API unsigned int VornaEngineGetDpiForMonitor(VornaNativeMonitor monitor);

#ifdef __cplusplus
}
#endif
