#pragma once

#include "portal_settings_reader.h"

#include <vorna/engine/messenger.h>

namespace vorna::engine {

// The engine's side of the settings channel: answers the app's reads with the desktop's
// accessibility settings and calls the app side with them on every change.
class DesktopSettingsChannel final : public QObject
{
    Q_OBJECT

public:
    DesktopSettingsChannel(Messenger &messenger, QDBusConnection connection);
    // The portal read on the connection `connect` makes on a thread of its own.
    DesktopSettingsChannel(Messenger &messenger, PortalSettingsReader::Connect connect);
    ~DesktopSettingsChannel() override;

private:
    void answer();
    void publish();

    PortalSettingsReader m_reader;
    MethodChannel m_channel;
};

}  // namespace vorna::engine
