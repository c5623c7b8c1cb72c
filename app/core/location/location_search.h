#pragma once

#include "core/utils/get_set_storage.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace vorna {

struct PlaceSuggestion
{
    QString description;
    QString placeId;

    bool operator==(const PlaceSuggestion &) const = default;
};

struct PlaceLatLng
{
    double lat = 0.0;
    double lng = 0.0;

    bool operator==(const PlaceLatLng &) const = default;
};

// The client of Google's place autocomplete (restricted to Nepal), place details and reverse
// geocoding. One per picker page. No operation throws: failures end in an empty result, and
// autocomplete also reports them through onError. Texts logged or handed to onError never
// carry the API key ("***" stands in its place).
class LocationSearch final
{
public:
    // Autocomplete searches a device may make per local calendar day.
    static constexpr int kDailySearchAllowance = 15;
    // The coordinate cache drops its oldest place when it reaches this many.
    static constexpr qsizetype kPlaceDetailsCacheLimit = 100;

    LocationSearch();
    ~LocationSearch();
    LocationSearch(const LocationSearch &) = delete;
    LocationSearch &operator=(const LocationSearch &) = delete;

    // Counts one search against the day's allowance before sending; when the allowance is
    // spent, calls onLimit and sends nothing.
    QCoro::Task<QList<PlaceSuggestion>>
    autocompleteWithLatLng(const QString &input, std::function<void(const QString &)> onError,
                           std::function<void()> onLimit,
                           std::optional<QString> sessionToken = std::nullopt);
    // Without a session token a place fetched before comes from the cache.
    QCoro::Task<std::optional<PlaceLatLng>>
    getPlaceDetailsForLatLng(QString placeId, std::optional<QString> sessionToken = std::nullopt);
    QCoro::Task<std::optional<QString>> reverseGeocode(double lat, double lng);

private:
    struct Callbacks
    {
        std::function<void(const QString &)> onError;
        std::function<void()> onLimit;
    };
    // Shared with running requests, which may outlive the search.
    struct PlaceCache
    {
        QHash<QString, PlaceLatLng> placeDetailsCache;
        // Oldest first, each id once.
        QStringList placeDetailsOrder;
    };

    QCoro::Task<QList<PlaceSuggestion>> autocomplete(QString input,
                                                     std::shared_ptr<const Callbacks> callbacks,
                                                     std::optional<QString> sessionToken);
    bool checkAndConsumeDailyLimit();
    static void evictPlaceDetailsCacheIfNeeded(PlaceCache &cache);
    QUrl serviceUrl(const QString &path, const QList<std::pair<QString, QString>> &query) const;

    QString m_apiKey;
    QUrl m_host;
    GetSetStorage m_storage;
    std::shared_ptr<PlaceCache> m_cache;
};

}  // namespace vorna
