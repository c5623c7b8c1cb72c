#pragma once

#include <QObject>

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace vorna::engine {
class MethodChannel;
class Messenger;
}  // namespace vorna::engine

namespace vorna::plugins {

// Reports the kinds of network link the system has ("wifi", "ethernet", "mobile",
// "vpn", "other" or "none") and tells the app side of every change once it has asked.
// The system backend is loaded on the first check, not at start-up.
class ConnectivityPlugin final : public QObject
{
    Q_OBJECT

public:
    explicit ConnectivityPlugin(engine::Messenger &messenger);
    ~ConnectivityPlugin() override;

    static nlohmann::ordered_json currentKinds();

private:
    // Loads the system backend and follows its changes; once.
    void watchSystem();

    std::unique_ptr<engine::MethodChannel> m_channel;
    bool m_watching = false;
};

}  // namespace vorna::plugins
