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
    ~DesktopSettingsChannel() override;

private:
    void publish();

    PortalSettingsReader m_reader;
    MethodChannel m_channel;
};

}  // namespace vorna::engine
