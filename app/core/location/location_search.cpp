/*
 * Queries three Google Maps endpoints and turns their JSON into suggestions, a coordinate or a
 * label. Each request takes the same path: the URL is built from host, path and encoded query,
 * MapsWebClient fetches it, the body is parsed, and the checks that follow extract a result or end
 * in an empty one. Autocomplete must first pass a stored daily count, while place details alone
 * use the in-memory cache. The coroutines copy the key and hold the callbacks or cache through
 * shared pointers before suspending, because the object may be destroyed while a request runs.
 */
#include "location_search.h"

#include "google_maps_settings.h"
#include "maps_web_client.h"
#include "place_label.h"

#include "core/network/json_text.h"
#include "core/utils/clock.h"
#include "core/utils/json_parse.h"

#include <nlohmann/json.hpp>

#include <QDebug>

#include <exception>

namespace vorna {

using Json = nlohmann::ordered_json;

namespace {

// The count belongs to the local day stored beside it and is ignored once that day differs from
// today.
const QString kLocationSearchDate = QStringLiteral("locationSearchDate");
const QString kLocationSearchCount = QStringLiteral("locationSearchCount");

void logMasked(const QString &text, const QString &apiKey)
{
    qDebug().noquote() << maskedApiKey(text, apiKey);
}

// MapsWebError has to be caught before its base std::exception, or its QString text would not be
// used. The result may quote the request URL with the key in it, so callers mask it before logging
// or reporting.
QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const MapsWebError &e) {
        return e.text();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// The body as JSON; a failure when it is not JSON at all.
Json decoded(const QByteArray &body)
{
    Json value = parseJson(body);
    if (value.is_discarded())
        throw std::runtime_error("The answer is not JSON");
    return value;
}

// Null stands for both a non-object and an absent key, so nested lookups need no type checks in
// between. The pointer refers into object and is valid only while that document lives.
const Json *member(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<QString> textMember(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

// Month and day are padded to two digits, so month 3 gives "03" and equal days always compare
// equal as text.
QString localDateText(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QList<PlaceSuggestion> suggestionsFrom(const Json &predictions)
{
    QList<PlaceSuggestion> suggestions;
    if (!predictions.is_array())
        return suggestions;
    for (std::size_t i = 0; i < predictions.size(); ++i) {
        const std::optional<QString> description = textMember(predictions[i], "description");
        const std::optional<QString> placeId = textMember(predictions[i], "place_id");
        // One malformed prediction fails the whole answer: the exception reaches autocomplete,
        // which drops the suggestions gathered so far and reports the error.
        if (!description || !placeId)
            throw std::runtime_error("Prediction " + std::to_string(i) +
                                     " lacks its description or place_id text");
        suggestions.append(PlaceSuggestion{*description, *placeId});
    }
    return suggestions;
}

}  // namespace

LocationSearch::LocationSearch()
    : m_apiKey(GoogleMapsSettings::apiKey())
    , m_host(GoogleMapsSettings::webServicesHost())
    , m_cache(std::make_shared<PlaceCache>())
{}

LocationSearch::~LocationSearch() = default;

// The host may end in slashes, since path brings its own. With an empty host the result is a
// relative URL, which MapsWebClient::get refuses with an error.
QUrl LocationSearch::serviceUrl(const QString &path,
                                const QList<std::pair<QString, QString>> &query) const
{
    QString base = m_host.toString();
    while (base.endsWith(u'/'))
        base.chop(1);
    QByteArray text;
    for (const auto &[name, value] : query) {
        if (!text.isEmpty())
            text += '&';
        // Names and values are encoded separately, so typed text cannot split the query: "a&b"
        // becomes "a%26b" and stays one value.
        text += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    QUrl url(base + path);
    url.setQuery(QString::fromLatin1(text), QUrl::StrictMode);
    return url;
}

// Returns whether a search may go out and, if so, counts it at once, so a request that fails later
// still uses up one. With an allowance of 15, a stored 14 becomes 15 and passes; the next call
// finds 15, writes nothing and returns false.
bool LocationSearch::checkAndConsumeDailyLimit()
{
    const QString today = localDateText(Clock::current().now().toLocalTime().date());
    int count = 0;
    // On another date count stays 0, so the write below replaces the old day's number with 1.
    if (m_storage.getItem<QString>(kLocationSearchDate, QString()) == today)
        count = m_storage.getItem<int>(kLocationSearchCount, 0);
    else
        m_storage.setItem(kLocationSearchDate, today);
    if (count >= kDailySearchAllowance)
        return false;
    // A negative stored count is treated as zero, so it cannot grant extra searches beyond this
    // one.
    m_storage.setItem(kLocationSearchCount, std::max(count, 0) + 1);
    return true;
}

// Runs after an insertion and removes from the front of the order list until fewer than 100 ids
// remain: the 100th place pushes out the oldest and leaves 99. Hash and list must hold the same
// ids, or the hash would keep entries that are never evicted.
void LocationSearch::evictPlaceDetailsCacheIfNeeded(PlaceCache &cache)
{
    while (cache.placeDetailsOrder.size() >= kPlaceDetailsCacheLimit)
        cache.placeDetailsCache.remove(cache.placeDetailsOrder.takeFirst());
}

QCoro::Task<QList<PlaceSuggestion>> LocationSearch::autocompleteWithLatLng(
    const QString &input, std::function<void(const QString &)> onError,
    std::function<void()> onLimit, std::optional<QString> sessionToken)
{
    // The callbacks travel in a shared block: callables passed by value into a coroutine
    // are not safe to call after a suspension.
    auto callbacks =
        std::make_shared<const Callbacks>(Callbacks{std::move(onError), std::move(onLimit)});
    // This function is not a coroutine itself; input is copied into the frame of the one it
    // starts, so the caller's reference need not outlive the call.
    return autocomplete(input, std::move(callbacks), std::move(sessionToken));
}

QCoro::Task<QList<PlaceSuggestion>>
LocationSearch::autocomplete(QString input, std::shared_ptr<const Callbacks> callbacks,
                             std::optional<QString> sessionToken)
{
    // The allowance is checked before the first suspension, while the object is still there to
    // read and write its storage. A refusal goes to onLimit only, not to onError.
    if (!checkAndConsumeDailyLimit()) {
        if (callbacks->onLimit)
            callbacks->onLimit();
        co_return QList<PlaceSuggestion>();
    }
    // Nothing of this object is touched after the request: it may be gone by then.
    const QString apiKey = m_apiKey;
    QList<std::pair<QString, QString>> query{
        {QStringLiteral("input"), input},
        {QStringLiteral("key"), apiKey},
        {QStringLiteral("components"), QStringLiteral("country:np")}};
    if (sessionToken)
        query.append({QStringLiteral("sessiontoken"), *sessionToken});
    const QUrl url = serviceUrl(QStringLiteral("/maps/api/place/autocomplete/json"), query);

    std::optional<QString> failure;
    QList<PlaceSuggestion> suggestions;
    try {
        const MapsWebAnswer answer =
            co_await MapsWebClient::get(url, MapsWebClient::Inspected::yes);
        if (answer.status != 200) {
            logMasked(QStringLiteral("Failed to fetch autocomplete suggestions. Status code: ") +
                          QString::number(answer.status),
                      apiKey);
            failure = QStringLiteral("Request failed: ") + QString::number(answer.status);
        } else {
            const Json body = decoded(answer.body);
            // A body of JSON null counts as an answer without suggestions, whereas any other
            // non-object is an error.
            if (!body.is_null()) {
                if (!body.is_object())
                    throw std::runtime_error("The autocomplete answer is not a JSON object");
                const std::optional<QString> status = textMember(body, "status");
                // A missing status is accepted and the predictions are still read. ZERO_RESULTS is
                // a normal outcome, so it leads to an empty list without calling onError.
                if (status && *status != QLatin1String("OK") &&
                    *status != QLatin1String("ZERO_RESULTS")) {
                    // Without an error_message the status itself is reported, for example
                    // "REQUEST_DENIED".
                    const QString message = textMember(body, "error_message").value_or(*status);
                    logMasked(QStringLiteral("LocationSearch autocomplete API error: ") + *status +
                                  QStringLiteral(" — ") + message,
                              apiKey);
                    failure = message;
                } else if (const Json *predictions = member(body, "predictions")) {
                    suggestions = suggestionsFrom(*predictions);
                }
            }
        }
    } catch (...) {
        const QString text = errorText(std::current_exception());
        logMasked(QStringLiteral("Error fetching autocomplete suggestions: ") + text, apiKey);
        failure = text;
        suggestions.clear();
    }
    // All failures meet here, outside the try block, so an exception thrown by onError is not
    // mistaken for a failed request. The text is masked only now, because until this point it may
    // still contain the key.
    if (failure) {
        if (callbacks->onError)
            callbacks->onError(maskedApiKey(*failure, apiKey));
        co_return QList<PlaceSuggestion>();
    }
    co_return suggestions;
}

QCoro::Task<std::optional<PlaceLatLng>>
LocationSearch::getPlaceDetailsForLatLng(QString placeId, std::optional<QString> sessionToken)
{
    // Holding the cache by shared pointer lets the result be stored after the await even when the
    // search object is gone.
    const std::shared_ptr<PlaceCache> cache = m_cache;
    // With a session token the cache is not consulted and the request is always sent, yet its
    // result is still stored for later calls without a token.
    if (!sessionToken) {
        const auto hit = cache->placeDetailsCache.constFind(placeId);
        if (hit != cache->placeDetailsCache.constEnd())
            co_return *hit;
    }
    const QString apiKey = m_apiKey;
    QList<std::pair<QString, QString>> query{
        {QStringLiteral("place_id"), placeId},
        {QStringLiteral("fields"), QStringLiteral("geometry/location")},
        {QStringLiteral("key"), apiKey}};
    if (sessionToken)
        query.append({QStringLiteral("sessiontoken"), *sessionToken});
    const QUrl url = serviceUrl(QStringLiteral("/maps/api/place/details/json"), query);

    std::optional<PlaceLatLng> place;
    try {
        const MapsWebAnswer answer =
            co_await MapsWebClient::get(url, MapsWebClient::Inspected::yes);
        if (answer.status != 200) {
            logMasked(QStringLiteral("Failed to fetch place details. Status code: ") +
                          QString::number(answer.status),
                      apiKey);
            co_return std::nullopt;
        }
        const Json body = decoded(answer.body);
        if (!body.is_object())
            throw std::runtime_error("The place details answer is not a JSON object");
        const std::optional<QString> status = textMember(body, "status");
        // Unlike autocomplete, every status other than OK ends here, ZERO_RESULTS included; a
        // missing status is let through.
        if (status && *status != QLatin1String("OK")) {
            logMasked(QStringLiteral("LocationSearch place details API error: ") + *status +
                          QStringLiteral(" — ") +
                          textMember(body, "error_message").value_or(*status),
                      apiKey);
            co_return std::nullopt;
        }
        const Json *location = nullptr;
        if (const Json *result = member(body, "result")) {
            if (const Json *geometry = member(*result, "geometry"))
                location = member(*geometry, "location");
        }
        const Json *lat = location ? member(*location, "lat") : nullptr;
        const Json *lng = location ? member(*location, "lng") : nullptr;
        // Both coordinates must be JSON numbers, integers included. If either is missing or is
        // text, place stays empty and nothing is cached, so the next call asks again.
        if (lat && lng && lat->is_number() && lng->is_number())
            place = PlaceLatLng{lat->get<double>(), lng->get<double>()};
    } catch (...) {
        logMasked(QStringLiteral("Error fetching place details: ") +
                      errorText(std::current_exception()),
                  apiKey);
        co_return std::nullopt;
    }
    if (place) {
        cache->placeDetailsCache.insert(placeId, *place);
        // The id may already be listed, after a request with a token or two running at once.
        // Removing it first keeps each id once and makes a refetched place the newest.
        cache->placeDetailsOrder.removeAll(placeId);
        cache->placeDetailsOrder.append(placeId);
        evictPlaceDetailsCacheIfNeeded(*cache);
    }
    co_return place;
}

// Uses neither the daily allowance nor the cache, and passes Inspected::no, so the network
// inspector's recorder is not attached.
QCoro::Task<std::optional<QString>> LocationSearch::reverseGeocode(double lat, double lng)
{
    const QString apiKey = m_apiKey;
    const QList<std::pair<QString, QString>> query{
        {QStringLiteral("latlng"), jsonText(Json(lat)) + u',' + jsonText(Json(lng))},
        {QStringLiteral("language"), QStringLiteral("en")},
        {QStringLiteral("result_type"),
         QStringLiteral("locality|sublocality|administrative_area_level_2")},
        {QStringLiteral("key"), apiKey}};
    const QUrl url = serviceUrl(QStringLiteral("/maps/api/geocode/json"), query);
    try {
        const MapsWebAnswer answer = co_await MapsWebClient::get(url, MapsWebClient::Inspected::no);
        if (answer.status != 200)
            co_return std::nullopt;
        const Json body = decoded(answer.body);
        // An absent status differs from "OK" as well, so here it means no label, as does a body
        // that is not an object.
        if (textMember(body, "status") != QStringLiteral("OK"))
            co_return std::nullopt;
        const Json *results = member(body, "results");
        co_return results ? placeLabelFromGeocode(*results) : std::nullopt;
    } catch (...) {
        logMasked(QStringLiteral("Error reverse geocoding: ") + errorText(std::current_exception()),
                  apiKey);
        co_return std::nullopt;
    }
}

}  // namespace vorna
