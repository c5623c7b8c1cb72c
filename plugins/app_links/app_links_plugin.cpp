#include "app_links_plugin.h"

#include "../common/method_table.h"

#include <vorna/app_links_socket.h>
#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>

#include <nlohmann/json.hpp>

#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QTimer>

namespace vorna::plugins {

namespace {

QCoro::Task<void> passOn(engine::MethodChannel &channel, QString link)
{
    try {
        co_await channel.invokeMethod(QStringLiteral("onLink"), link.toStdString());
    } catch (...) {
        // The app does not listen (yet): the link is dropped, as the platform would.
    }
}

// Whether a program answers at path: then it keeps the socket, and links go to it.
bool anotherRunListens(const QString &path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    return probe.waitForConnected(500);
}

}  // namespace

AppLinksPlugin::AppLinksPlugin(engine::Messenger &messenger, QString socketPath)
    : m_channel(std::make_unique<engine::MethodChannel>(QString::fromLatin1(channels::kAppLinks),
                                                        engine::ChannelSide::Platform, messenger))
    , m_server(new QLocalServer(this))
{
    MethodTable(m_channel->name()).install(messenger);
    if (socketPath.isEmpty())
        socketPath = QString::fromStdString(app_links::socketPath());
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &AppLinksPlugin::accept);
    // Binding the socket costs milliseconds the first frame does not need: it waits for
    // the first turn of the event loop, after that frame.
    QTimer::singleShot(0, this, [this, socketPath] { listen(socketPath); });
}

void AppLinksPlugin::listen(const QString &socketPath)
{
    if (m_server->listen(socketPath) || anotherRunListens(socketPath))
        return;
    // What is left there is the socket of a run that ended without removing it.
    QLocalServer::removeServer(socketPath);
    m_server->listen(socketPath);
}

AppLinksPlugin::~AppLinksPlugin() = default;

bool AppLinksPlugin::isListening() const
{
    return m_server->isListening();
}

void AppLinksPlugin::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        const auto pending = std::make_shared<Pending>();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto take = [this, socket, pending] { read(socket, *pending); };
        connect(socket, &QLocalSocket::readyRead, this, take);
        connect(socket, &QLocalSocket::disconnected, this, take);
    }
}

void AppLinksPlugin::read(QLocalSocket *socket, Pending &pending)
{
    if (pending.done)
        return;
    pending.bytes += socket->readAll();
    const qsizetype end = pending.bytes.indexOf('\n');
    if (end < 0 && pending.bytes.size() > qsizetype(app_links::kMaxLinkBytes)) {
        // Longer than any link: refused whole.
        pending.done = true;
        socket->abort();
        return;
    }
    if (end < 0 && socket->state() == QLocalSocket::ConnectedState)
        return;
    pending.done = true;
    const QByteArray bytes = end >= 0 ? pending.bytes.left(end) : pending.bytes;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString link = QString(utf8.decode(bytes)).trimmed();
    // Closing tells the sender that the link was read.
    socket->disconnectFromServer();
    if (!utf8.hasError() && !link.isEmpty() && link.size() <= qsizetype(app_links::kMaxLinkBytes))
        passOn(*m_channel, link);
}

}  // namespace vorna::plugins
