#pragma once

#include "font_configuration_reader.h"

#include <vorna/engine.h>

#include <memory>

namespace vorna::engine {

class EngineInstance;
class EngineView;

// Owns an engine and its view; releasing it destroys both.
class ViewController final
{
public:
    ViewController(int width, int height, const VornaEngineProject &project);
    ~ViewController();

    EngineInstance *engine() const { return m_engine.get(); }
    EngineView *view() const { return m_view.get(); }

    VornaViewControllerRef ref() { return reinterpret_cast<VornaViewControllerRef>(this); }
    static ViewController *fromRef(VornaViewControllerRef ref)
    {
        return reinterpret_cast<ViewController *>(ref);
    }

private:
    // First: read from the engine's start until the controller goes.
    FontConfigurationReader m_fontConfiguration;
    std::unique_ptr<EngineView> m_view;
    std::unique_ptr<EngineInstance> m_engine;
};

}  // namespace vorna::engine
