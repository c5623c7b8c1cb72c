#pragma once

#include "engine_project.h"
#include "win32_window.h"

#include <vorna/engine.h>

#include <memory>

// The main window: filled with the UI engine's view, shown once the engine has drawn its
// first frame, and offering every message to the engine first.
class EngineHostWindow final : public Win32Window
{
public:
    explicit EngineHostWindow(const EngineProject &project);
    ~EngineHostWindow() override;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool AfterOpen() override;
    void BeforeDispose() override;

private:
    struct ViewControllerRelease
    {
        void operator()(VornaViewControllerRef controller) const;
    };
    using ViewController = std::unique_ptr<VornaViewController, ViewControllerRelease>;

    EngineProject m_project;
    ViewController m_controller;
};
