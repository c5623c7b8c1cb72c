/*
 * Gives a plugin its name, its messenger and an owner for its objects, which live until the
 * registrar is destroyed.
 */
#include <vorna/engine/plugin_registrar.h>

namespace vorna::engine {

PluginRegistrar::PluginRegistrar(QString pluginName, Messenger &messenger)
    : m_pluginName(std::move(pluginName))
    , m_messenger(&messenger)
{}

PluginRegistrar::~PluginRegistrar()
{
    // Newest first, so later plugin objects may refer to earlier ones.
    while (!m_objects.empty())
        m_objects.pop_back();
}

PluginRegistrar *PluginRegistrar::fromRef(VornaPluginRegistrarRef ref)
{
    return reinterpret_cast<PluginRegistrar *>(ref);
}

VornaPluginRegistrarRef PluginRegistrar::ref()
{
    return reinterpret_cast<VornaPluginRegistrarRef>(this);
}

// Takes ownership; the order of these calls decides the order of destruction, last kept going
// first.
void PluginRegistrar::keep(std::unique_ptr<QObject> object)
{
    m_objects.push_back(std::move(object));
}

}  // namespace vorna::engine
