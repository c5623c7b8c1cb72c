#include "view_controller.h"

#include "application.h"
#include "engine_instance.h"
#include "engine_view.h"
#include "font_configuration_reader.h"

#include <vorna/engine/startup_trace.h>

namespace vorna::engine {

ViewController::ViewController(int width, int height, const VornaEngineProject &project)
{
    markStartupPhase("engine entered");
    retainApplication();
    m_fontConfiguration.applicationMade();
    markStartupPhase("application made");
    auto view = std::make_unique<EngineView>();
    view->resize(width, height);
    auto engine = std::make_unique<EngineInstance>();
    if (!engine->start(project, view.get(), m_fontConfiguration))
        return;
    m_view = std::move(view);
    m_engine = std::move(engine);
}

ViewController::~ViewController()
{
    // The font database is filled before the application goes.
    m_fontConfiguration.finish();
    // The view first: the app's widgets may still hold channels of the engine.
    m_view.reset();
    m_engine.reset();
    releaseApplication();
}

}  // namespace vorna::engine
