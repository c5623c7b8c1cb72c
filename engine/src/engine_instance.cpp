/*
 * Starts the app library and links the app, its plugins and the host to one engine. The
 * constructor makes the instance and its messenger current; start() then stores the view and font
 * reader, loads the library and calls its entry point. The app calls back through the free
 * functions at the end, which find the engine through the current instance, so that state must be
 * set before the entry point runs. Without an engine these functions fall back to doing nothing or
 * to an empty result, except that afterFirstScreen() still queues its callback.
 */
#include "engine_instance.h"

#include "desktop_settings_channel.h"
#include "engine_logging.h"
#include "engine_view.h"
#include "font_configuration_reader.h"

#include <vorna/engine/app_host.h>
#include <vorna/engine/startup_trace.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QLibrary>
#include <QTimer>

#include <vector>

namespace vorna::engine {

namespace {

// The instance constructed last; it is not owned here.
EngineInstance *s_current = nullptr;

}  // namespace

QString resolveProjectPath(const char *path)
{
    // A null path counts as empty, and both give an empty result instead of the executable's
    // folder. With the executable in /opt/app, "data/../lib/app.so" becomes /opt/app/lib/app.so;
    // an absolute path is only cleaned.
    const QString text = QString::fromUtf8(path ? path : "");
    if (text.isEmpty())
        return {};
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(text));
}

EngineInstance::EngineInstance()
    // The desktop's settings are asked for now: the session bus is connected to while the
    // app library loads, and the answer comes soon after.
    : m_settings(std::make_unique<DesktopSettingsChannel>(
          m_messenger, [] { return QDBusConnection::sessionBus(); }))
{
    s_current = this;
    Messenger::setCurrent(&m_messenger);
}

EngineInstance::~EngineInstance()
{
    // Plugins go before the messenger they registered with.
    while (!m_registrars.empty())
        m_registrars.pop_back();
    // A newer instance may have taken the place meanwhile and must keep it.
    if (s_current == this)
        s_current = nullptr;
}

EngineInstance *EngineInstance::current()
{
    return s_current;
}

bool EngineInstance::start(const VornaEngineProject &project, EngineView *view,
                           FontConfigurationReader &fontConfiguration)
{
    // Set before the entry point is called, since the app reaches them from there through
    // runApp(), waitForFontConfiguration() and assetBundlePath().
    m_view = view;
    m_fontConfiguration = &fontConfiguration;
    m_assetBundlePath = resolveProjectPath(project.assetBundlePath);
    connect(view, &EngineView::frameDrawn, this, &EngineInstance::runFrameCallbacks);

    const QString libraryPath = resolveProjectPath(project.appLibraryPath);
    if (libraryPath.isEmpty()) {
        qCWarning(lcEngine, "vorna: the project names no app library");
        return false;
    }
    // Never unloaded: the app's objects live until the process ends.
    auto *library = new QLibrary(libraryPath, this);
    if (!library->load()) {
        qCWarning(lcEngine, "vorna: cannot load the app library %s: %s",
                  qUtf8Printable(libraryPath), qUtf8Printable(library->errorString()));
        return false;
    }
    markStartupPhase("app library loaded");
    // A null name and an empty one both select the default entry point.
    const QByteArray entryName = project.entryPointName && *project.entryPointName
                                     ? QByteArray(project.entryPointName)
                                     : QByteArray(VORNA_APP_DEFAULT_ENTRY);
    auto entry = reinterpret_cast<VornaAppEntry>(library->resolve(entryName.constData()));
    if (!entry) {
        qCWarning(lcEngine, "vorna: the app library %s has no entry point %s",
                  qUtf8Printable(libraryPath), entryName.constData());
        return false;
    }
    // Without an argument array the count is 0 whatever the project says, which leaves the vector
    // below empty.
    const int count = project.entryArguments ? project.entryArgumentCount : 0;
    std::vector<const char *> arguments(project.entryArguments, project.entryArguments + count);
    // The closing null is not counted: two arguments give a count of 2 and an array of three
    // pointers. The array lives only until start() returns.
    arguments.push_back(nullptr);
    entry(count, arguments.data());
    markStartupPhase("app started");
    return true;
}

PluginRegistrar &EngineInstance::registrarFor(const QString &pluginName)
{
    for (const auto &registrar : m_registrars) {
        if (registrar->pluginName() == pluginName)
            return *registrar;
    }
    // Held by pointer, so references and C handles given out earlier stay valid when the vector
    // grows.
    m_registrars.push_back(std::make_unique<PluginRegistrar>(pluginName, m_messenger));
    return *m_registrars.back();
}

QStringList EngineInstance::registeredPlugins() const
{
    QStringList names;
    for (const auto &registrar : m_registrars)
        names.append(registrar->pluginName());
    return names;
}

void EngineInstance::setNextFrameCallback(VornaNextFrameCallback callback, void *userData)
{
    // Adds to the callbacks already waiting instead of replacing them; they run in the order they
    // were set. A null callback is ignored and cancels nothing.
    if (callback)
        m_frameCallbacks.emplace_back(callback, userData);
}

void EngineInstance::runFrameCallbacks()
{
    // One-shot: callbacks registered while these run wait for the next frame.
    auto callbacks = std::exchange(m_frameCallbacks, {});
    for (const auto &[callback, userData] : callbacks)
        callback(userData);
}

void EngineInstance::reloadSystemFonts()
{
    // Covers the widgets of the whole process, hidden ones included, not just those in this
    // engine's view.
    const auto widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        QEvent change(QEvent::ApplicationFontChange);
        // Sent, not posted, so each widget has handled the font change before its size hint and
        // painting are invalidated.
        QCoreApplication::sendEvent(widget, &change);
        widget->updateGeometry();
        widget->update();
    }
}

void runApp(std::unique_ptr<QWidget> root)
{
    // Without an engine or a view the root is destroyed on return, as this function owns it.
    if (auto *engine = EngineInstance::current(); engine && engine->view())
        engine->view()->setRoot(std::move(root));
}

void afterFirstScreen(std::function<void()> callback)
{
    if (auto *engine = EngineInstance::current(); engine && engine->view())
        engine->view()->afterFirstScreen(std::move(callback));
    else
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(callback));
}

void reloadFonts()
{
    if (auto *engine = EngineInstance::current())
        engine->reloadSystemFonts();
}

void waitForFontConfiguration()
{
    auto *engine = EngineInstance::current();
    // The reader is null until start() has been given one, and then there is nothing to wait for.
    if (FontConfigurationReader *reader = engine ? engine->fontConfiguration() : nullptr) {
        reader->wait();
        markStartupPhase("font configuration read");
    }
}

QWidget *hostView()
{
    auto *engine = EngineInstance::current();
    return engine ? engine->view() : nullptr;
}

QString assetBundlePath()
{
    auto *engine = EngineInstance::current();
    return engine ? engine->assetBundlePath() : QString();
}

}  // namespace vorna::engine
