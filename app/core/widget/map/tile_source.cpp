/*
 * Chooses the server that map tiles come from: a Google Map Tiles session if one can be made,
 * OpenStreetMap otherwise. The first resolve() starts the session request, and later calls share
 * its result. Reports of loaded and refused tiles then decide whether a session is renewed or
 * given up. m_generation numbers the attempts so that an outdated one cannot overwrite the current
 * source, and sourceReplaced() is emitted when a source already in use gives way to another.
 */
#include "tile_source.h"

#include "core/bloc/owner.h"
#include "core/location/google_maps_settings.h"
#include "core/network/http_pipeline.h"
#include "core/network/network_transport.h"
#include "core/network/shared_result.h"

#include <nlohmann/json.hpp>

#include <QDate>
#include <QDebug>

namespace vorna {

namespace {

constexpr std::chrono::milliseconds kSessionLimit{8'000};

QString hostText(const QUrl &host)
{
    return host.toString(QUrl::StripTrailingSlash);
}

TileSource openStreetMapAfter(const char *what, const QString &detail)
{
    // Both values go into one arg() call, so a percent sign followed by a digit in the detail is
    // not taken for a placeholder. The detail passes through maskedApiKey() because the key is
    // part of the request's URL.
    qDebug().noquote() << QStringLiteral("[VornaMap] Map Tiles session %1 (%2); using "
                                         "OpenStreetMap tiles")
                              .arg(QLatin1String(what),
                                   maskedApiKey(detail, GoogleMapsSettings::apiKey()));
    return TileSource::openStreetMap();
}

// The session request: the POST with its 8 s limit, then the Google source or, with the
// log lines for refusals and failures, OpenStreetMap.
QCoro::Task<TileSource> createGoogleSession()
{
    const QString key = GoogleMapsSettings::apiKey();
    const QUrl host = GoogleMapsSettings::mapTilesHost();
    // A relative URL can be valid and still name no server, so the host is tested by itself.
    if (!host.isValid() || host.isRelative() || host.host().isEmpty())
        co_return openStreetMapAfter("failed", QStringLiteral("The Map Tiles host is not set"));
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    // Percent-encoding keeps characters such as & or + in the key from changing the query.
    request.url = QUrl(hostText(host) + QStringLiteral("/v1/createSession?key=") +
                       QString::fromLatin1(QUrl::toPercentEncoding(key)));
    request.headers.set(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
    const nlohmann::ordered_json body = {{"mapType", "roadmap"},
                                         {"language", "en-US"},
                                         {"region", "NP"},
                                         {"scale", "scaleFactor2x"},
                                         {"highDpi", true}};
    request.body = QByteArray::fromStdString(body.dump());
    NetworkTransport::Limits limits;
    limits.total = kSessionLimit;
    // A client of its own, with no interceptors and its own time limit; it lives in the
    // coroutine's frame, so it outlasts the wait below.
    HttpPipeline client({}, std::make_shared<NetworkTransport>(limits));
    const HttpResponse response = co_await client.send(std::move(request));
    if (!response.received())
        co_return openStreetMapAfter("failed", response.failure);
    if (response.status != 200)
        co_return openStreetMapAfter("refused", QString::number(response.status));
    nlohmann::ordered_json answer;
    try {
        answer = nlohmann::ordered_json::parse(response.body.toStdString());
    } catch (const std::exception &error) {
        co_return openStreetMapAfter("failed", QString::fromUtf8(error.what()));
    }
    if (!answer.is_object())
        co_return openStreetMapAfter("failed", QStringLiteral("the answer is not a JSON object"));
    const auto session = answer.find("session");
    // A 200 answer without a usable session also falls back, but without a log line.
    if (session == answer.end() || !session->is_string() || session->get<std::string>().empty())
        co_return TileSource::openStreetMap();
    const QString sessionText = QString::fromStdString(session->get<std::string>());
    // The encoded session and key cannot contain braces, so urlFor() replaces only the three
    // placeholders written here.
    co_return TileSource{
        .urlTemplate = hostText(host) + u"/v1/2dtiles/{z}/{x}/{y}?session=" +
                       QString::fromLatin1(QUrl::toPercentEncoding(sessionText)) + u"&key=" +
                       QString::fromLatin1(QUrl::toPercentEncoding(key)),
        .attribution = u"Map data ©" + QString::number(QDate::currentDate().year()) + u" Google",
        .google = true};
}

}  // namespace

QUrl TileSource::urlFor(int zoom, int x, int y) const
{
    QString text = urlTemplate;
    text.replace(QLatin1String("{z}"), QString::number(zoom));
    text.replace(QLatin1String("{x}"), QString::number(x));
    text.replace(QLatin1String("{y}"), QString::number(y));
    return QUrl(text);
}

TileSource TileSource::openStreetMap()
{
    const QUrl host = GoogleMapsSettings::openStreetMapTilesHost();
    // Without a host the template is empty, and urlFor() then yields an empty URL.
    return TileSource{.urlTemplate =
                          host.isEmpty() ? QString() : hostText(host) + u"/{z}/{x}/{y}.png",
                      .attribution = QStringLiteral("© OpenStreetMap contributors"),
                      .google = false};
}

TileSourceResolver &TileSourceResolver::instance()
{
    // Kept to the end of the process, like the maps' shared session.
    static auto *resolver = new TileSourceResolver;
    return *resolver;
}

QCoro::Task<TileSource> TileSourceResolver::resolve()
{
    if (!m_result)
        start();
    SharedAwaiter<TileSource> shared{m_result};
    co_return co_await shared;
}

void TileSourceResolver::start()
{
    // The result must be in place before the launch: settle() receives it as its argument, and may
    // finish without suspending when no host is set.
    m_result = std::make_shared<SharedResult<TileSource>>();
    launch(settle(m_result, ++m_generation));
}

QCoro::Task<void> TileSourceResolver::settle(std::shared_ptr<SharedResult<TileSource>> result,
                                             quint64 generation)
{
    TileSource source = co_await createGoogleSession();
    // A newer attempt or a reset has taken over: the state stays untouched, but the result is
    // still completed, or those waiting on it would never resume.
    if (generation != m_generation)
        co_return result->complete(std::move(source));
    // Read before m_current is assigned; the first source replaces nothing and so emits no signal.
    const bool replacing = m_current.has_value();
    m_current = source;
    m_currentServedTiles = false;
    m_renewing = false;
    // Completed before the signal, so a slot that calls resolve() gets the new source at once.
    result->complete(std::move(source));
    if (replacing)
        Q_EMIT sourceReplaced();
}

void TileSourceResolver::noteTileLoaded(const TileSource &source)
{
    // A late tile from an earlier source must not vouch for the current one.
    if (m_current && *m_current == source)
        m_currentServedTiles = true;
}

void TileSourceResolver::noteTileRefused(const TileSource &source)
{
    // Many tiles can be refused at once. Only the first refusal acts: after it, either m_renewing
    // is set or the source no longer matches.
    if (!source.google || m_renewing || !m_current || !(*m_current == source))
        return;
    // A session that has served tiles is worth renewing, and m_current stays in force until
    // settle() replaces it. The new session starts with the flag cleared, so if its first tile is
    // refused the code below switches to OpenStreetMap instead of renewing without end.
    if (m_currentServedTiles) {
        qDebug().noquote() << "[VornaMap] Map Tiles session refused tiles; making a new one";
        m_renewing = true;
        start();
        return;
    }
    qDebug().noquote() << "[VornaMap] Map Tiles refused every tile; using OpenStreetMap tiles";
    m_current = TileSource::openStreetMap();
    // An already completed result, so later resolve() calls get OpenStreetMap without another
    // session request.
    m_result = std::make_shared<SharedResult<TileSource>>();
    m_result->complete(*m_current);
    ++m_generation;
    Q_EMIT sourceReplaced();
}

void TileSourceResolver::resetForTests()
{
    m_result.reset();
    m_current.reset();
    // Raised, not zeroed, so that an attempt still running from before the reset cannot match a
    // later generation.
    ++m_generation;
    m_currentServedTiles = false;
    m_renewing = false;
}

}  // namespace vorna
