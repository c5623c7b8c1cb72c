#pragma once

#include <vorna/engine.h>

#include <QLibrary>
#include <QObject>
#include <QString>

namespace vorna::host {

// A plugin whose library is loaded when its channel is first called: until then its
// channel answers through this object, which loads the library, lets the plugin register
// with its registrar and hands it the call. A library that cannot be loaded makes every
// call on the channel fail with "unavailable".
class DeferredPlugin final : public QObject
{
public:
    // Installs the deferred channel; the registrar keeps the object.
    static DeferredPlugin *install(VornaPluginRegistrarRef registrar, QString channel,
                                   QString libraryPath, QByteArray entryName);

    // Loads the library and registers the plugin once; false when that failed.
    bool load();
    bool isLoaded() const { return m_state == State::Loaded; }

private:
    enum class State { Waiting, Loaded, Failed };

    DeferredPlugin(VornaPluginRegistrarRef registrar, QString channel, QString libraryPath,
                   QByteArray entryName);

    VornaPluginRegistrarRef m_registrar;
    QString m_channel;
    QLibrary m_library;
    QByteArray m_entryName;
    State m_state = State::Waiting;
    QString m_error;
};

}  // namespace vorna::host
