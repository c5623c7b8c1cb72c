#pragma once

#include <vorna/engine.h>
#include <vorna/engine/export.h>

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace vorna::engine {

class Messenger;

// What a plugin registers with: the engine's messenger and a place to keep the
// plugin's objects alive for as long as the engine runs.
class VORNA_ENGINE_CXX_API PluginRegistrar final
{
public:
    PluginRegistrar(QString pluginName, Messenger &messenger);
    ~PluginRegistrar();

    static PluginRegistrar *fromRef(VornaPluginRegistrarRef ref);
    VornaPluginRegistrarRef ref();

    const QString &pluginName() const { return m_pluginName; }
    Messenger &messenger() const { return *m_messenger; }

    // Keeps a plugin object until the engine is released.
    void keep(std::unique_ptr<QObject> object);

private:
    QString m_pluginName;
    Messenger *m_messenger;
    std::vector<std::unique_ptr<QObject>> m_objects;
};

}  // namespace vorna::engine
