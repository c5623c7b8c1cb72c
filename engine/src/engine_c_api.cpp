/*
 * Exposes the engine to C hosts by turning opaque handles back into C++ objects and forwarding
 * each call to them. A host creates a view controller first and takes the engine and view handles
 * from it. Those two are borrowed: the host has a destroy call for the controller only.
 */
#include "application.h"
#include "engine_instance.h"
#include "engine_view.h"
#include "view_controller.h"

#include <vorna/engine.h>

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <iostream>

using vorna::engine::EngineInstance;
using vorna::engine::ViewController;

extern "C" {

VornaViewControllerRef VornaViewControllerCreate(int width, int height,
                                                 const VornaEngineProject *project)
{
    // Stands in for a null project: its fields are all zero, and resolveProjectPath() turns a null
    // path into an empty string.
    static const VornaEngineProject empty{};
    return (new ViewController(width, height, project ? *project : empty))->ref();
}

void VornaViewControllerDestroy(VornaViewControllerRef controller)
{
    delete ViewController::fromRef(controller);
}

VornaEngineRef VornaViewControllerGetEngine(VornaViewControllerRef controller)
{
    auto *engine = controller ? ViewController::fromRef(controller)->engine() : nullptr;
    return engine ? engine->ref() : nullptr;
}

VornaViewRef VornaViewControllerGetView(VornaViewControllerRef controller)
{
    auto *view = controller ? ViewController::fromRef(controller)->view() : nullptr;
    return reinterpret_cast<VornaViewRef>(view);
}

VornaNativeWindow VornaViewGetNativeWindow(VornaViewRef view)
{
    // The handle is first cast back to EngineView, so that the conversion to QWidget yields the
    // address of that base.
    return static_cast<QWidget *>(reinterpret_cast<vorna::engine::EngineView *>(view));
}

bool VornaViewControllerHandleTopLevelMessage(VornaViewControllerRef, VornaNativeWindow, uint32_t,
                                              uintptr_t, intptr_t, intptr_t *)
{
    // Qt delivers the top-level window's events to the view itself.
    return false;
}

void VornaEngineReloadSystemFonts(VornaEngineRef engine)
{
    if (engine)
        EngineInstance::fromRef(engine)->reloadSystemFonts();
}

void VornaEngineSetNextFrameCallback(VornaEngineRef engine, VornaNextFrameCallback callback,
                                     void *userData)
{
    if (engine)
        EngineInstance::fromRef(engine)->setNextFrameCallback(callback, userData);
}

void VornaViewControllerForceRedraw(VornaViewControllerRef controller)
{
    if (auto *view = controller ? ViewController::fromRef(controller)->view() : nullptr)
        view->forceRedraw();
}

VornaPluginRegistrarRef VornaEngineGetRegistrarForPlugin(VornaEngineRef engine,
                                                         const char *pluginName)
{
    if (!engine || !pluginName)
        return nullptr;
    // Asking twice with one name gives the same handle, since registrarFor() looks for an existing
    // registrar first.
    return EngineInstance::fromRef(engine)->registrarFor(QString::fromUtf8(pluginName)).ref();
}

void VornaEngineResyncOutputStreams(void)
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::ios_base::sync_with_stdio(true);
    // Clears the error state an earlier failed write left behind; a stream in that state drops all
    // further output.
    std::cout.clear();
    std::cerr.clear();
}

unsigned int VornaEngineGetDpiForMonitor(VornaNativeMonitor monitor)
{
    // Comes before the screen lookup, because Qt knows its screens only once the application
    // object exists.
    vorna::engine::ensureApplication();
    auto *screen = monitor ? static_cast<QScreen *>(monitor) : QGuiApplication::primaryScreen();
    if (!screen)
        return 96;
    // 96 is the density at scale 1, so a ratio of 1.5 gives 144 and 1.25 gives 120. With no screen
    // at all the answer is the plain 96.
    return static_cast<unsigned int>(qRound(96.0 * screen->devicePixelRatio()));
}

}  // extern "C"
