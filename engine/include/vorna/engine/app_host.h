#pragma once

#include <vorna/engine/export.h>

#include <QWidget>

#include <functional>
#include <memory>

// What the engine offers the app library once its entry point runs.
namespace vorna::engine {

// Mounts the app's root widget in the engine's view, replacing any earlier one.
VORNA_ENGINE_CXX_API void runApp(std::unique_ptr<QWidget> root);

// Runs callback on the event loop once the app's root has drawn its first frame (the
// app's first screen): work that screen does not need waits for it. Queued at once when
// that frame is drawn already or no engine runs.
VORNA_ENGINE_CXX_API void afterFirstScreen(std::function<void()> callback);

// Lays out and draws every widget's text again, as after a change of the installed fonts:
// for fonts registered once widgets are shown.
VORNA_ENGINE_CXX_API void reloadFonts();

// Waits until the engine's worker has read the system's font configuration (at once when it
// has or no engine runs): the app's first font call before that would read it a second
// time on the event loop's thread.
VORNA_ENGINE_CXX_API void waitForFontConfiguration();

// The view the app's root widget lives in; null before the engine made it.
VORNA_ENGINE_CXX_API QWidget *hostView();

// The folder of the project's asset bundle, absolute; empty when the project names none.
VORNA_ENGINE_CXX_API QString assetBundlePath();

}  // namespace vorna::engine

// The app library's default entry point, looked up by the engine.
#define VORNA_APP_DEFAULT_ENTRY "vorna_app_main"
extern "C" {
using VornaAppEntry = void (*)(int argumentCount, const char *const *arguments);
}
