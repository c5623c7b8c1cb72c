#pragma once

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QString>
#include <QUrlQuery>

#include <chrono>
#include <memory>
#include <optional>

namespace vorna {

class LoopbackServer;

// A one-shot HTTP listener on 127.0.0.1 at a port the system picks, for the browser's
// redirect of a desktop sign-in: the first request that arrives, whatever its method and
// path, is answered with the fixed "Signed in" page and gives its query; every later one is
// dropped. Closed when destroyed, dropping any open connection.
class LoopbackListener final
{
public:
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener &) = delete;
    LoopbackListener &operator=(const LoopbackListener &) = delete;

    // Binds the listener; false when no port could be had.
    bool start();
    quint16 port() const;
    // "http://127.0.0.1:" and the port, with no path.
    QString redirectUri() const;
    // The query of the first request, or none when none came within limit (on Clock).
    QCoro::Task<std::optional<QUrlQuery>> firstRequest(std::chrono::milliseconds limit);
    void close();

    // The answer's body, the same for every request.
    static QByteArray answerBody();

private:
    // None when the network stack could not be loaded: the listener never starts.
    std::unique_ptr<LoopbackServer> m_server;
};

}  // namespace vorna
