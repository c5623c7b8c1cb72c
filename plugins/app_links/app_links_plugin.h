#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace vorna::engine {
class Messenger;
class MethodChannel;
}  // namespace vorna::engine

namespace vorna::plugins {

// The incoming links of a desktop program: a second launch of vorna with a link hands it
// over on a local socket that only this user can reach, and the link goes to the app as an
// "onLink" call. One link of at most kMaxLinkBytes per connection, ended by a line break or
// the connection's end.
class AppLinksPlugin final : public QObject
{
    Q_OBJECT

public:
    // Listens at socketPath from the first turn of the event loop; an empty path:
    // app_links::socketPath().
    explicit AppLinksPlugin(engine::Messenger &messenger, QString socketPath = {});
    ~AppLinksPlugin() override;

    bool isListening() const;

private:
    // What one connection has sent so far.
    struct Pending
    {
        QByteArray bytes;
        bool done = false;
    };

    void listen(const QString &socketPath);
    void accept();
    void read(QLocalSocket *socket, Pending &pending);

    std::unique_ptr<engine::MethodChannel> m_channel;
    QLocalServer *m_server;
};

}  // namespace vorna::plugins
