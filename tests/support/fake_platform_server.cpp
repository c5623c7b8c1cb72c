/*
 * Reads HTTP/1.1 requests from loopback sockets and answers them from scripted routes. accept()
 * wires a socket to readFrom(), which gathers its bytes in a buffer of its own, takes complete
 * requests off the front, records them and passes them to answer(). There responseFor() picks the
 * response on arrival, and a closure writes it at once, after its delay, or from releaseHeld().
 * Reading is driven by Qt signals, so a request gets no answer until the event loop runs.
 */
#include "fake_platform_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace vorna::test {

namespace {

// Gives keys such as "GET /v2/orders": the method is folded to upper case, the path keeps its
// case. Prefix routes use the same form, so one startsWith() tests method and path together.
QByteArray routeKey(const QByteArray &method, const QByteArray &path)
{
    return method.toUpper() + ' ' + path;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Parses one complete request from the front of buffer; false while incomplete.
bool takeRequest(QByteArray &buffer, RecordedRequest &request)
{
    // Nothing is removed from the buffer until the whole request is there, so the caller can
    // simply try again when more bytes arrive.
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() drops.
    // value() yields an empty string where a malformed request line lacks a part.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    RecordedRequest parsed;
    parsed.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');
    parsed.path = question < 0 ? target : target.left(question);
    parsed.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
    // Without a Content-Length header the request is taken to have no body.
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        parsed.headers.append({name, value});
        if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n". With headerEnd 50 and a body of 10 the request takes
    // 64 bytes: a buffer of 60 waits for more, one of 70 leaves 6 for the next request.
    const qsizetype total = headerEnd + 4 + contentLength;
    if (buffer.size() < total)
        return false;
    parsed.body = buffer.mid(headerEnd + 4, contentLength);
    buffer.remove(0, total);
    request = std::move(parsed);
    return true;
}

}  // namespace

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

ScriptedResponse ScriptedResponse::json(int status, QByteArray body)
{
    ScriptedResponse response;
    response.status = status;
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    response.body = std::move(body);
    return response;
}

ScriptedResponse ScriptedResponse::dropped()
{
    ScriptedResponse response;
    response.dropConnection = true;
    return response;
}

FakePlatformServer::FakePlatformServer()
    : m_server(new QTcpServer(this))
{
    // Port 0 lets the system choose a free port, so servers in parallel tests do not collide;
    // port() reads the choice back.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &FakePlatformServer::accept);
}

FakePlatformServer::~FakePlatformServer() = default;

quint16 FakePlatformServer::port() const
{
    return m_server->serverPort();
}

QUrl FakePlatformServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

void FakePlatformServer::on(const QByteArray &method, const QByteArray &path,
                            ScriptedResponse response)
{
    onRequest(method, path, [response](const RecordedRequest &) { return response; });
}

void FakePlatformServer::onSequence(const QByteArray &method, const QByteArray &path,
                                    std::vector<ScriptedResponse> responses)
{
    // The handler stays empty, which is how responseFor() knows to use the sequence. Inserting
    // replaces an earlier route with the same key.
    Route route;
    route.sequence.assign(responses.begin(), responses.end());
    m_routes.insert(routeKey(method, path), std::move(route));
}

void FakePlatformServer::onRequest(const QByteArray &method, const QByteArray &path,
                                   Handler handler)
{
    Route route;
    route.handler = std::move(handler);
    m_routes.insert(routeKey(method, path), std::move(route));
}

void FakePlatformServer::onPathPrefix(const QByteArray &method, const QByteArray &prefix,
                                      Handler handler)
{
    // Prefixes are tried in the order they were added and the first match wins, so a narrower
    // prefix must be added before a wider one.
    m_prefixRoutes.append({routeKey(method, prefix), std::move(handler)});
}

int FakePlatformServer::requestCount(const QByteArray &method, const QByteArray &path) const
{
    int count = 0;
    for (const RecordedRequest &request : m_requests)
        count += request.method == method.toUpper() && request.path == path ? 1 : 0;
    return count;
}

void FakePlatformServer::accept()
{
    // One newConnection signal may stand for several waiting connections, hence the loop.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The buffer is keyed by the socket's address, which a later socket may reuse, so it
            // must go with the connection. Deletion is deferred because the socket is still
            // emitting this signal.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakePlatformServer::readFrom(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    RecordedRequest request;
    while (takeRequest(buffer, request)) {
        // Recorded before the signal, so that a listener already finds the request in requests().
        m_requests.append(request);
        Q_EMIT requestReceived();
        answer(socket, request);
    }
}

ScriptedResponse FakePlatformServer::responseFor(const RecordedRequest &request)
{
    const QByteArray key = routeKey(request.method, request.path);
    const auto it = m_routes.find(key);
    // Prefixes are consulted only when the exact key has no route.
    if (it == m_routes.end()) {
        for (const auto &[prefix, handler] : std::as_const(m_prefixRoutes)) {
            if (key.startsWith(prefix))
                return handler(request);
        }
    }
    if (it == m_routes.end())
        return ScriptedResponse::json(404, R"({"error":{"code":"notFound","message":"no route"}})");
    Route &route = *it;
    if (route.handler)
        return route.handler(request);
    if (route.sequence.empty())
        return ScriptedResponse::json(500, {});
    ScriptedResponse response = route.sequence.front();
    // The last response stays in the queue: a script of 401, 200 answers 401, 200, 200 and so on.
    if (route.sequence.size() > 1)
        route.sequence.pop_front();
    return response;
}

void FakePlatformServer::hold(const QByteArray &method, const QByteArray &path)
{
    // The key is matched exactly, so a path served by a prefix route must be held by its full
    // path.
    m_holding.insert(routeKey(method, path));
}

void FakePlatformServer::releaseHeld()
{
    // Holding ends first, and the list is emptied before the sends, so requests arriving from now
    // on are answered normally.
    m_holding.clear();
    const auto held = std::exchange(m_held, {});
    for (const Held &answer : held)
        answer.send();
}

int FakePlatformServer::heldOpen() const
{
    int open = 0;
    // The pointer is null once the socket is deleted; the state check covers one that is closing
    // or closed but not yet deleted.
    for (const Held &answer : m_held)
        open += answer.socket && answer.socket->state() == QAbstractSocket::ConnectedState;
    return open;
}

void FakePlatformServer::answer(QTcpSocket *socket, const RecordedRequest &request)
{
    // Chosen now even if it is sent later, so sequences advance in order of arrival and a held
    // answer ignores later changes to its route.
    const ScriptedResponse response = responseFor(request);
    // A HEAD answer announces the body's length but carries none.
    const bool withBody = request.method != "HEAD";
    // The client may disconnect, and the socket be deleted, before a delayed or held answer is
    // sent; the closure then does nothing.
    QPointer<QTcpSocket> target(socket);
    const auto send = [target, response, withBody] {
        if (!target)
            return;
        if (response.dropConnection) {
            target->abort();
            return;
        }
        QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                           reasonPhrase(response.status) + "\r\n";
        for (const auto &[name, value] : response.headers)
            bytes += name + ": " + value + "\r\n";
        bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        bytes += "Connection: keep-alive\r\n\r\n";
        // Content-Length above still gives the full size: a body of 100 cut after 40 announces 100
        // and delivers 40. disconnectFromHost() lets the written bytes out before closing, where
        // abort() would discard them.
        if (response.bodyCutAfter) {
            bytes += response.body.left(*response.bodyCutAfter);
            target->write(bytes);
            target->disconnectFromHost();
            return;
        }
        if (withBody)
            bytes += response.body;
        target->write(bytes);
    };
    // Holding takes precedence over the delay, which is then skipped on release. The delay runs on
    // a real Qt timer, so advancing a FakeClock does not shorten it.
    if (m_holding.contains(routeKey(request.method, request.path)))
        m_held.push_back(Held{target, send});
    else if (response.delay.count() > 0)
        QTimer::singleShot(response.delay, this, send);
    else
        send();
}

}  // namespace vorna::test
