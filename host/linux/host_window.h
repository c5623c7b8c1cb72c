#pragma once

#include "engine_project.h"

#include <vorna/engine.h>

#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>

class QWidget;

namespace vorna::host {

// The main window: hosts the engine's view, registers the plugins and shows itself
// once the engine has drawn its first frame.
class HostWindow final
{
public:
    explicit HostWindow(EngineProject project);
    ~HostWindow();
    HostWindow(const HostWindow &) = delete;
    HostWindow &operator=(const HostWindow &) = delete;

    // Creates the engine and the window, hidden until the first frame. False when the
    // engine or its view cannot be made.
    bool openAt(const QString &title, QPoint origin, QSize size);
    void close();
    void dispose();

private:
    static void showAfterFirstFrame(void *self);

    EngineProject m_project;
    VornaViewControllerRef m_controller = nullptr;
    std::unique_ptr<QWidget> m_window;
};

}  // namespace vorna::host
