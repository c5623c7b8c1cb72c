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
// "vpn", "other" or "none") and tells the app side of every change.
class ConnectivityPlugin final : public QObject
{
    Q_OBJECT

public:
    explicit ConnectivityPlugin(engine::Messenger &messenger);
    ~ConnectivityPlugin() override;

    static nlohmann::ordered_json currentKinds();

private:
    std::unique_ptr<engine::MethodChannel> m_channel;
};

}  // namespace vorna::plugins
