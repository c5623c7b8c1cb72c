#pragma once

#include "media_settings.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <QObject>

namespace vorna {

// The device's own accessibility settings as the engine last told them on its settings
// channel: what MediaSettings::platformDefaults() and deviceReducesMotion() report. The app
// makes one for the process; a test makes its own. Before any arrive, and where none is
// made, the defaults hold.
class DeviceSettings final : public QObject
{
    Q_OBJECT

public:
    DeviceSettings();
    ~DeviceSettings() override;

    // The latest one made.
    static DeviceSettings *current();

    // Takes every change the running engine tells from now on, and asks it for the present
    // settings; where it answers nothing, they stay as they are.
    QCoro::Task<void> follow();

    const MediaSettings &media() const { return m_media; }
    bool reducesMotion() const { return m_reducesMotion; }

Q_SIGNALS:
    void changed();

private:
    // Takes the channel's settings object; members that cannot be read are at their defaults.
    void take(const nlohmann::ordered_json &values);

    MediaSettings m_media;
    bool m_reducesMotion = false;
};

}  // namespace vorna
