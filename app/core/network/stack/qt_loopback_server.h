#pragma once

#include "core/network/network_stack.h"

#include <memory>

namespace vorna {

// The loopback listener over Qt's TCP server: the first request that arrives, whatever its
// method and path, is answered and gives its query; every later one is dropped. Closed when
// destroyed, dropping any open connection.
class QtLoopbackServer final : public LoopbackServer
{
public:
    explicit QtLoopbackServer(QByteArray answer);
    ~QtLoopbackServer() override;

    bool start() override;
    quint16 port() const override;
    QCoro::Task<std::optional<QUrlQuery>> firstRequest(std::chrono::milliseconds limit) override;
    void close() override;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace vorna
