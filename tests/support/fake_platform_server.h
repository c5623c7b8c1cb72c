#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace vorna::test {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as it reached the server.
struct RecordedRequest
{
    QByteArray method;
    QByteArray path;      // without the query
    QByteArray rawQuery;  // after "?", undecoded
    HeaderList headers;   // in arrival order, names as sent
    QByteArray body;

    // The first header of that name, compared without case; empty when absent.
    QByteArray header(const QByteArray &name) const;
};

// What the server answers to one request.
struct ScriptedResponse
{
    int status = 200;
    HeaderList headers;
    QByteArray body;
    std::chrono::milliseconds delay{0};
    bool dropConnection = false;  // close the socket without an answer
    // Announce the whole body but close the connection after this many of its bytes.
    std::optional<qsizetype> bodyCutAfter;

    static ScriptedResponse json(int status, QByteArray body);
    static ScriptedResponse dropped();
};

// The platform's REST server in the test process, on a real loopback socket: answers
// each route from its script and records every request. Unscripted routes get 404.
class FakePlatformServer final : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<ScriptedResponse(const RecordedRequest &)>;

    FakePlatformServer();
    ~FakePlatformServer() override;

    quint16 port() const;
    // "http://127.0.0.1:<port>"
    QUrl baseUrl() const;

    // Answers every request of the route with the same response.
    void on(const QByteArray &method, const QByteArray &path, ScriptedResponse response);
    // Answers in turn; the last response repeats.
    void onSequence(const QByteArray &method, const QByteArray &path,
                    std::vector<ScriptedResponse> responses);
    void onRequest(const QByteArray &method, const QByteArray &path, Handler handler);
    // Answers every request whose path starts with prefix and has no route of its own
    // (tiles: "/{z}/{x}/{y}.png").
    void onPathPrefix(const QByteArray &method, const QByteArray &prefix, Handler handler);

    // The answers of the route wait until releaseHeld(): a request stays in flight for as
    // long as the test needs, whatever the clock.
    void hold(const QByteArray &method, const QByteArray &path);
    void releaseHeld();
    int heldCount() const { return int(m_held.size()); }
    // The held answers whose connection the client still keeps open.
    int heldOpen() const;

    const QList<RecordedRequest> &requests() const { return m_requests; }
    int requestCount(const QByteArray &method, const QByteArray &path) const;
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    void requestReceived();

private:
    struct Route
    {
        Handler handler;
        std::deque<ScriptedResponse> sequence;
    };

    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const RecordedRequest &request);
    ScriptedResponse responseFor(const RecordedRequest &request);

    QTcpServer *m_server;
    QHash<QByteArray, Route> m_routes;
    QList<std::pair<QByteArray, Handler>> m_prefixRoutes;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<RecordedRequest> m_requests;
    QSet<QByteArray> m_holding;
    struct Held
    {
        QPointer<QTcpSocket> socket;
        std::function<void()> send;
    };
    std::vector<Held> m_held;
};

}  // namespace vorna::test
