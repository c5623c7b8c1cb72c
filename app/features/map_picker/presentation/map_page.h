#pragma once

#include "core/location/location_search.h"
#include "core/utils/clock.h"
#include "core/utils/position.h"
#include "core/widget/map/geo_point.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

namespace vorna {

class CusButton;
class KitText;
class MapPickerHeader;
class MyLocationButton;
class PickedPlaceCard;
class PlaceSuggestionsPanel;
class TextController;
class VornaMap;
class VornaMapController;

// Where the picker starts: both numbers or neither count; a name without them is ignored.
struct MapPageArguments
{
    std::optional<double> lat{};
    std::optional<double> lng{};
    std::optional<QString> name{};
};

// One point on the map with an address text, chosen by a tap, a place-search suggestion or
// the device's position, and handed back on confirm as [longitude, latitude, text]. The
// service areas are drawn for orientation only.
class MapPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSearchDelay{400};
    static constexpr qsizetype kMinimumQueryLength = 3;
    static constexpr double kZoom = 14;
    static constexpr double kKathmanduLatitude = 27.7172;
    static constexpr double kKathmanduLongitude = 85.324;
    static constexpr const char *kKathmanduLabel = "Kathmandu, Nepal";

    MapPage(const MapPageArguments &arguments, QWidget *parent);
    ~MapPage() override;

    GeoPoint selectedPoint() const { return m_selected; }
    QString addressText() const;
    const QString &lastLabel() const { return m_lastLabel; }
    const QList<PlaceSuggestion> &suggestions() const { return m_suggestions; }
    const std::optional<QString> &sessionToken() const { return m_sessionToken; }
    bool isSearchOpen() const;
    bool isLocating() const { return m_locating; }
    bool isDetailsLoading() const { return m_detailsLoading; }

    MapPickerHeader *header() const { return m_header; }
    PlaceSuggestionsPanel *searchPanel() const { return m_panel; }
    VornaMap *map() const { return m_map; }
    MyLocationButton *myLocationButton() const { return m_myLocation; }
    PickedPlaceCard *placeCard() const { return m_card; }
    CusButton *confirmButton() const { return m_confirm; }
    TextController *searchController() const { return m_searchText; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readTexts();
    void placeOverlays();
    void select(const GeoPoint &point);
    void setAddressText(const QString &text);
    void showCard();
    void openSearch();
    void closeSearch(const QString &text);
    void onSearchChanged(const QString &text);
    void cancelSearchTimer();
    void onMapTap(const GeoPoint &point);
    void moveCamera(const GeoPoint &point);
    void confirm();
    void showQuotaSnack();
    QCoro::Task<void> loadCoverage();
    QCoro::Task<void> getSuggestions(QString text);
    QCoro::Task<void> pickSuggestion(PlaceSuggestion suggestion);
    QCoro::Task<void> labelTappedPoint(GeoPoint point, quint64 generation);
    QCoro::Task<void> goToCurrentLocation();
    QCoro::Task<void> openSettings();
    static QCoro::Task<void> moveController(std::shared_ptr<VornaMapController> controller,
                                            GeoPoint point);

    LocationSearch m_search;
    GeoPoint m_selected;
    // Counts the changes of the selected point: a label looked up for an earlier one is
    // dropped.
    quint64 m_pointGeneration = 0;
    QString m_lastLabel;
    std::optional<Position> m_devicePosition;
    QList<PlaceSuggestion> m_suggestions;
    std::optional<QString> m_sessionToken;
    std::optional<Clock::TimerId> m_searchTimer;
    std::shared_ptr<VornaMapController> m_controller;
    bool m_mapCreated = false;
    bool m_detailsLoading = false;
    bool m_locating = false;
    // Set while the page itself writes the search text, which starts no search.
    bool m_settingSearchText = false;

    TextController *m_addressText;
    TextController *m_searchText;
    MapPickerHeader *m_header;
    QWidget *m_mapArea;
    VornaMap *m_map;
    MyLocationButton *m_myLocation;
    PlaceSuggestionsPanel *m_panel;
    PickedPlaceCard *m_card;
    KitText *m_hint;
    CusButton *m_confirm;
};

}  // namespace vorna
