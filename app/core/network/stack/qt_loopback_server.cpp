/*
 * Accepts one HTTP request on the loopback interface, writes the prepared answer and hands the
 * request's query to whoever awaits firstRequest. accept keeps one socket, read gathers its bytes
 * until the head is complete, and finish completes the shared result. The time limit ends in the
 * same finish without a query, and the answered flag lets only the earlier of the two count. start
 * must succeed before port gives a usable number.
 */
#include "qt_loopback_server.h"

#include "core/network/shared_result.h"
#include "core/utils/clock.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace vorna {

namespace {

// A request line and headers longer than this are not a browser's redirect.
constexpr qsizetype kMaxRequestHead = 16 * 1024;

}  // namespace

// A waiting firstRequest holds a reference of its own, so this state can outlive the listener
// object.
struct QtLoopbackServer::State
{
    QTcpServer server;
    QPointer<QTcpSocket> socket;
    QByteArray answer;
    QByteArray head;
    bool answered = false;
    std::optional<Clock::TimerId> limitTimer;
    std::shared_ptr<SharedResult<std::optional<QUrlQuery>>> result =
        std::make_shared<SharedResult<std::optional<QUrlQuery>>>();

    // Completed from the event loop, never inside a socket's own signal: the waiter may
    // close the listener at once.
    void finish(std::optional<QUrlQuery> query)
    {
        if (limitTimer) {
            Clock::current().cancelTimer(*limitTimer);
            limitTimer.reset();
        }
        // The result is captured by its own pointer, and the server as context drops the call if
        // the state is destroyed first.
        QTimer::singleShot(0, &server, [result = result, query = std::move(query)] {
            if (!result->await_ready())
                result->complete(query);
        });
    }

    void accept()
    {
        while (QTcpSocket *next = server.nextPendingConnection()) {
            if (socket || answered) {
                next->abort();
                next->deleteLater();
                continue;
            }
            socket = next;
            QObject::connect(next, &QTcpSocket::readyRead, &server, [this] { read(); });
            // Bytes may have arrived before readyRead was connected, and no further signal would
            // announce them.
            read();
        }
    }

    void read()
    {
        if (!socket || answered)
            return;
        head += socket->readAll();
        const qsizetype end = head.indexOf("\r\n\r\n");
        // A head can come in pieces, so reading goes on until the blank line. At 16384 bytes
        // without one, the request is answered with what is there.
        if (end < 0 && head.size() < kMaxRequestHead)
            return;
        answered = true;
        const QByteArray requestLine = head.left(head.indexOf("\r\n"));
        const QList<QByteArray> parts = requestLine.split(' ');
        // "GET /done?code=7 HTTP/1.1" has "/done?code=7" as its second part, which gives the query
        // code=7. A line without a space gives an empty query, which still differs from the
        // nullopt of a timeout.
        const QUrl target(parts.size() >= 2 ? QString::fromLatin1(parts.at(1)) : QString());
        // The answered connection closes on its own once the page is written, also after the
        // listener has gone.
        QTcpSocket *answeredSocket = socket;
        socket = nullptr;
        // Sockets from a QTcpServer are its children and are deleted with it, so this one has to
        // leave its parent to finish writing.
        answeredSocket->setParent(nullptr);
        QObject::connect(answeredSocket, &QTcpSocket::disconnected, answeredSocket,
                         &QObject::deleteLater);
        answeredSocket->write(answer);
        answeredSocket->disconnectFromHost();
        finish(QUrlQuery(target));
    }

};

QtLoopbackServer::QtLoopbackServer(QByteArray answer)
    : m_state(std::make_shared<State>())
{
    m_state->answer = std::move(answer);
}

QtLoopbackServer::~QtLoopbackServer()
{
    close();
}

bool QtLoopbackServer::start()
{
    State *state = m_state.get();
    QObject::connect(&state->server, &QTcpServer::newConnection, &state->server,
                     [state] { state->accept(); });
    return state->server.listen(QHostAddress::LocalHost, 0);
}

quint16 QtLoopbackServer::port() const
{
    return m_state->server.serverPort();
}

QCoro::Task<std::optional<QUrlQuery>>
QtLoopbackServer::firstRequest(std::chrono::milliseconds limit)
{
    const std::shared_ptr<State> state = m_state;
    // A further call while the limit runs shares it instead of restarting it.
    if (!state->answered && !state->limitTimer) {
        // A weak reference, so a pending timer does not keep the state alive.
        const std::weak_ptr<State> weak = state;
        state->limitTimer = Clock::current().startTimer(limit, [weak] {
            if (const std::shared_ptr<State> alive = weak.lock()) {
                alive->limitTimer.reset();
                // From here on, read and accept turn away whatever still arrives.
                alive->answered = true;
                alive->finish(std::nullopt);
            }
        });
    }
    SharedAwaiter<std::optional<QUrlQuery>> awaiter{state->result};
    co_return co_await awaiter;
}

void QtLoopbackServer::close()
{
    State &state = *m_state;
    if (state.limitTimer) {
        Clock::current().cancelTimer(*state.limitTimer);
        state.limitTimer.reset();
    }
    if (state.socket)
        state.socket->abort();
    state.server.close();
}

}  // namespace vorna
