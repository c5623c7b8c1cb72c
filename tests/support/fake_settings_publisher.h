#pragma once

#include "fake_platform_channel.h"
#include "run_task.h"

#include <vorna/engine/messenger.h>
#include <vorna/engine/settings_channel.h>

#include <nlohmann/json.hpp>

#include <memory>

namespace vorna::test {

// The engine's side of the settings channel as a test scripts it: answers the app's reads
// with the desktop settings it holds, and tells the app side when they change.
class FakeSettingsPublisher final
{
public:
    explicit FakeSettingsPublisher(
        nlohmann::ordered_json settings = nlohmann::ordered_json::object())
        : m_settings(std::make_shared<nlohmann::ordered_json>(std::move(settings)))
        , m_channel(QString::fromLatin1(engine::settings::kChannel))
    {
        m_channel.on(QString::fromLatin1(engine::settings::kRead),
                     [settings = m_settings](const nlohmann::ordered_json &) { return *settings; });
    }

    // The desktop's settings changed to these: the app side is told, as the engine tells it.
    void publish(nlohmann::ordered_json settings)
    {
        *m_settings = std::move(settings);
        engine::MethodChannel channel(QString::fromLatin1(engine::settings::kChannel),
                                      engine::ChannelSide::Platform);
        runTask(channel.invokeMethod(QString::fromLatin1(engine::settings::kChanged), *m_settings));
    }

private:
    std::shared_ptr<nlohmann::ordered_json> m_settings;
    FakePlatformChannel m_channel;
};

}  // namespace vorna::test
