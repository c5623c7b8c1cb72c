/*
 * Implements the engine's C interface for the native tests by recording each request in one shared
 * state, which tests read and preset through fake::engine(). Nothing is drawn: a test plays the
 * part of a finished frame by calling fake::DrawFrame. Calls whose order matters are also added to
 * the Win32 fake's call list, so engine and window calls can be compared in one sequence.
 * fake::ResetEngine has to run between tests, as the state and the registrars are static.
 */
#include "fakes.h"

#include <utility>

struct VornaEngine
{};

struct VornaView
{
    HWND window = nullptr;
};

struct VornaPluginRegistrar
{
    std::string name;
};

struct VornaViewController
{
    std::unique_ptr<VornaEngine> engine;
    std::unique_ptr<VornaView> view;
};

namespace fake {

Engine &engine()
{
    static Engine state;
    return state;
}

// Takes the callback out before calling it, so it runs once per registration and a second call
// without a new registration does nothing.
void DrawFrame()
{
    const VornaNextFrameCallback callback = std::exchange(engine().nextFrame, nullptr);
    if (callback != nullptr)
        callback(engine().nextFrameData);
}

namespace {

// Kept outside the engine object, so registrars outlive a destroyed controller and last until
// ResetEngine.
std::map<std::string, std::unique_ptr<VornaPluginRegistrar>> &registrars()
{
    static std::map<std::string, std::unique_ptr<VornaPluginRegistrar>> all;
    return all;
}

} // namespace

void ResetEngine()
{
    engine() = Engine{};
    registrars().clear();
}

} // namespace fake

using fake::engine;
using fake::win32;

VornaViewControllerRef VornaViewControllerCreate(int width, int height,
                                                 const VornaEngineProject *project)
{
    win32().calls.push_back("VornaViewControllerCreate");
    ++engine().created;
    engine().width = width;
    engine().height = height;
    engine().assetBundlePath = project->assetBundlePath;
    engine().icuDataPath = project->icuDataPath;
    engine().appLibraryPath = project->appLibraryPath;
    engine().entryPointName = project->entryPointName;
    // Copies the strings, because the project's pointers need not stay valid after the call.
    engine().entryArguments.assign(project->entryArguments,
                                   project->entryArguments + project->entryArgumentCount);

    auto *controller = new VornaViewController;
    if (engine().makeEngine)
        controller->engine = std::make_unique<VornaEngine>();
    if (engine().makeView) {
        controller->view = std::make_unique<VornaView>();
        // A bare window without a parent at first; the tests check that the host gives it one.
        controller->view->window = fake::CreateBareWindow(WS_CHILD | WS_VISIBLE);
        engine().view = controller->view->window;
    }
    return controller;
}

void VornaViewControllerDestroy(VornaViewControllerRef controller)
{
    win32().calls.push_back("VornaViewControllerDestroy");
    // Counted even for a controller without a view or an engine, which lets tests see that a
    // partial failure is released exactly once.
    ++engine().destroyed;
    if (controller->view)
        DestroyWindow(controller->view->window);
    delete controller;
}

VornaEngineRef VornaViewControllerGetEngine(VornaViewControllerRef controller)
{
    return controller->engine.get();
}

VornaViewRef VornaViewControllerGetView(VornaViewControllerRef controller)
{
    return controller->view.get();
}

VornaNativeWindow VornaViewGetNativeWindow(VornaViewRef view)
{
    return view->window;
}

bool VornaViewControllerHandleTopLevelMessage(VornaViewControllerRef, VornaNativeWindow,
                                              uint32_t message, uintptr_t, intptr_t,
                                              intptr_t *result)
{
    // Recorded before the lookup, so declined messages are listed too. Claims are set by the tests
    // as pairs of message and result.
    engine().offered.push_back(message);
    const auto claimed = engine().claimed.find(message);
    if (claimed == engine().claimed.end())
        return false;
    *result = claimed->second;
    return true;
}

void VornaEngineReloadSystemFonts(VornaEngineRef)
{
    ++engine().fontReloads;
}

void VornaEngineSetNextFrameCallback(VornaEngineRef, VornaNextFrameCallback callback,
                                     void *userData)
{
    win32().calls.push_back("VornaEngineSetNextFrameCallback");
    engine().nextFrame = callback;
    engine().nextFrameData = userData;
}

void VornaViewControllerForceRedraw(VornaViewControllerRef)
{
    win32().calls.push_back("VornaViewControllerForceRedraw");
    ++engine().redraws;
}

VornaPluginRegistrarRef VornaEngineGetRegistrarForPlugin(VornaEngineRef, const char *pluginName)
{
    engine().registrarRequests.push_back(pluginName);
    auto &registrar = fake::registrars()[pluginName];
    if (!registrar)
        registrar = std::make_unique<VornaPluginRegistrar>(VornaPluginRegistrar{pluginName});
    return registrar.get();
}

void VornaEngineResyncOutputStreams(void)
{
    ++engine().streamResyncs;
}

unsigned int VornaEngineGetDpiForMonitor(VornaNativeMonitor monitor)
{
    engine().dpiMonitor = static_cast<HMONITOR>(monitor);
    return engine().dpi;
}

std::string fake::RegistrarName(VornaPluginRegistrarRef registrar)
{
    // Null becomes a visible text, so a host that passes no registrar shows up in the recorded
    // list.
    return registrar != nullptr ? registrar->name : std::string("(null)");
}
