#pragma once

#include <vorna/engine.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/plugin_registrar.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace vorna::engine {

class DesktopSettingsChannel;
class EngineView;
class FontConfigurationReader;

// One running engine: its messenger, the plugins' registrars, the settings channel and the
// frame callbacks of its view. The app library it started stays loaded for the process.
class EngineInstance final : public QObject
{
    Q_OBJECT

public:
    EngineInstance();
    ~EngineInstance() override;

    static EngineInstance *current();

    // Loads the project's app library and calls its entry point, which waits for the font
    // configuration read meanwhile before its first font call (waitForFontConfiguration);
    // false (with a warning naming the reason) when the library or its entry point cannot
    // be found.
    bool start(const VornaEngineProject &project, EngineView *view,
               FontConfigurationReader &fontConfiguration);

    Messenger &messenger() { return m_messenger; }
    EngineView *view() const { return m_view; }
    const QString &assetBundlePath() const { return m_assetBundlePath; }
    // The reader start() was given; null before.
    FontConfigurationReader *fontConfiguration() const { return m_fontConfiguration; }
    PluginRegistrar &registrarFor(const QString &pluginName);
    QStringList registeredPlugins() const;

    void setNextFrameCallback(VornaNextFrameCallback callback, void *userData);
    void reloadSystemFonts();

    VornaEngineRef ref() { return reinterpret_cast<VornaEngineRef>(this); }
    static EngineInstance *fromRef(VornaEngineRef ref)
    {
        return reinterpret_cast<EngineInstance *>(ref);
    }

private:
    void runFrameCallbacks();

    Messenger m_messenger;
    std::unique_ptr<DesktopSettingsChannel> m_settings;
    QPointer<EngineView> m_view;
    QString m_assetBundlePath;
    FontConfigurationReader *m_fontConfiguration = nullptr;
    std::vector<std::unique_ptr<PluginRegistrar>> m_registrars;
    std::vector<std::pair<VornaNextFrameCallback, void *>> m_frameCallbacks;
};

// Resolves a project path: relative paths against the folder of the executable.
QString resolveProjectPath(const char *path);

}  // namespace vorna::engine
