/*
 * Fills a Win32 window with the engine's view. AfterOpen creates the controller at the size of the
 * client area, registers the plugins, embeds the view, and sets the frame callback before forcing
 * the redraw that leads to ShowNormal. While m_controller is set, HandleMessage offers each
 * message to the engine before the base class. m_controller owns the view controller until
 * BeforeDispose or the destructor releases it.
 */
#include "engine_host_window.h"

#include "host_plugins.h"
#include "utils.h"

#include <string>
#include <vector>

namespace {

// The engine takes UTF-8; the converted strings live for the duration of the call.
VornaViewControllerRef CreateViewController(int width, int height, const EngineProject &project)
{
    const std::string assetBundlePath = WideToUtf8(project.assetBundlePath.c_str());
    const std::string icuDataPath = WideToUtf8(project.icuDataPath.c_str());
    const std::string appLibraryPath = WideToUtf8(project.appLibraryPath.c_str());

    // These point into the strings of project, which must stay unchanged until the create call
    // returns.
    std::vector<const char *> arguments;
    arguments.reserve(project.entryArguments.size());
    for (const std::string &argument : project.entryArguments)
        arguments.push_back(argument.c_str());

    VornaEngineProject engineProject{};
    engineProject.assetBundlePath = assetBundlePath.c_str();
    engineProject.icuDataPath = icuDataPath.c_str();
    engineProject.appLibraryPath = appLibraryPath.c_str();
    engineProject.entryPointName = project.entryPointName.c_str();
    engineProject.entryArgumentCount = static_cast<int>(arguments.size());
    engineProject.entryArguments = arguments.data();
    return VornaViewControllerCreate(width, height, &engineProject);
}

} // namespace

void EngineHostWindow::ViewControllerRelease::operator()(VornaViewControllerRef controller) const
{
    VornaViewControllerDestroy(controller);
}

EngineHostWindow::EngineHostWindow(const EngineProject &project)
    : m_project(project)
{}

EngineHostWindow::~EngineHostWindow()
{
    // The base destructor no longer reaches this class's BeforeDispose.
    m_controller.reset();
}

bool EngineHostWindow::AfterOpen()
{
    if (!Win32Window::AfterOpen())
        return false;

    const RECT frame = ClientRect();
    // m_controller stays null while CreateViewController runs, so messages that arrive meanwhile
    // go straight to the base class.
    m_controller.reset(
        CreateViewController(frame.right - frame.left, frame.bottom - frame.top, m_project));
    if (!m_controller)
        return false;

    const VornaEngineRef engine = VornaViewControllerGetEngine(m_controller.get());
    const VornaViewRef view = VornaViewControllerGetView(m_controller.get());
    // The controller stays in m_controller on this path and is released by BeforeDispose or the
    // destructor.
    if (engine == nullptr || view == nullptr)
        return false;

    RegisterHostPlugins(engine);
    EmbedChild(static_cast<HWND>(VornaViewGetNativeWindow(view)));

    // Shown only once the engine has something to show.
    VornaEngineSetNextFrameCallback(
        engine, [](void *self) { static_cast<EngineHostWindow *>(self)->ShowNormal(); }, this);
    VornaViewControllerForceRedraw(m_controller.get());
    return true;
}

LRESULT EngineHostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (m_controller) {
        intptr_t result = 0;
        // True means the engine has dealt with the message and its result is the answer; the base
        // class does not see it.
        if (VornaViewControllerHandleTopLevelMessage(m_controller.get(), window, message, wparam,
                                                     lparam, &result)) {
            return result;
        }
    }

    // Reached only when the engine did not claim the message; the base class still gets it
    // afterwards.
    if (message == WM_FONTCHANGE && m_controller)
        VornaEngineReloadSystemFonts(VornaViewControllerGetEngine(m_controller.get()));

    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void EngineHostWindow::BeforeDispose()
{
    // reset() clears the field before the engine goes, so nothing re-entered sees a dying one.
    m_controller.reset();
}
