/*
 * Lets the user choose a point by tapping the map, picking a search suggestion or asking for the
 * device position, and closes with that point and its address text. All three ways go through one
 * selection step, which moves the marker and raises a counter, so that a late address lookup for
 * an earlier point can be recognised and dropped. Search has its own text controller, apart from
 * the address shown in the header; typing restarts a timer, and only when it runs out is a request
 * sent. The requests are coroutines tied to the page through an Owner.
 */
#include "map_page.h"

#include "features/map_picker/presentation/widgets/map_picker_header.h"
#include "features/map_picker/presentation/widgets/my_location_button.h"
#include "features/map_picker/presentation/widgets/picked_place_card.h"
#include "features/map_picker/presentation/widgets/place_suggestions_panel.h"

#include "core/bloc/owner.h"
#include "core/location/coverage_repository.h"
#include "core/navigation/vorna_navigator.h"
#include "core/openers/url_launcher.h"
#include "core/utils/app_permission.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/text_controller.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/map/vorna_map.h"
#include "core/widget/map/vorna_map_controller.h"
#include "features/map_picker/api/map_picker_routes.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <QVariantList>

namespace vorna {

namespace {

constexpr int kMapPageSide = 16;
constexpr int kMyLocationInset = 14;
constexpr int kSearchPanelInset = 8;
constexpr int kBottomPanelGap = 10;
const QString kSelectedMarkerId = QStringLiteral("selectedLocation");
// Where the system's location settings open on the desktop this build ships for.
const QString kLocationSettingsLink = QStringLiteral("ms-settings:privacy-location");

// The current time in milliseconds, "_" and a random integer in [0, 2147483646].
QString newSessionToken()
{
    return QString::number(Clock::current().now().toMSecsSinceEpoch()) + u'_' +
           QString::number(QRandomGenerator::system()->bounded(2147483647));
}

QString coordinatesText(const GeoPoint &point)
{
    // Four decimals, for display only: 27.71724 and 85.32396 become "27.7172, 85.3240". The page's
    // answer keeps the full values.
    return QString::number(point.latitude(), 'f', 4) + QStringLiteral(", ") +
           QString::number(point.longitude(), 'f', 4);
}

// An error's text as the user reads it: without its first "Exception: ".
QString shownErrorText(const std::exception &error)
{
    QString text = QString::fromUtf8(error.what());
    const QLatin1String prefix("Exception: ");
    // The prefix is removed wherever it first occurs, not just at the start: "Failed: Exception:
    // no signal" becomes "Failed: no signal".
    if (const qsizetype at = text.indexOf(prefix); at >= 0)
        text.remove(at, prefix.size());
    return text;
}

GeoPoint startPoint(const MapPageArguments &arguments)
{
    // One coordinate without the other is ignored, so the start is never a mix of a given and a
    // default value.
    if (arguments.lat && arguments.lng)
        return GeoPoint(*arguments.lat, *arguments.lng);
    return GeoPoint(MapPage::kKathmanduLatitude, MapPage::kKathmanduLongitude);
}

QString startLabel(const MapPageArguments &arguments)
{
    // The condition must stay the same as in startPoint. Otherwise a name given without
    // coordinates would label the default point.
    if (arguments.lat && arguments.lng)
        return arguments.name.value_or(QString());
    return QString::fromLatin1(MapPage::kKathmanduLabel);
}

}  // namespace

MapPage::MapPage(const MapPageArguments &arguments, QWidget *parent)
    : QWidget(parent)
    , m_selected(startPoint(arguments))
    , m_lastLabel(startLabel(arguments))
    , m_addressText(new TextController(this))
    , m_searchText(new TextController(this))
    , m_header(new MapPickerHeader({.address = m_addressText,
                                    .onBack =
                                        [this] {
                                            if (VornaNavigator *navigator =
                                                    VornaNavigator::of(this))
                                                navigator->pop();
                                        },
                                    .onEdited = [this](const QString &) { openSearch(); },
                                    .onPressed = [this] { openSearch(); }}))
    , m_mapArea(new QWidget)
    , m_map(new VornaMap({.initialCamera = {m_selected, kZoom},
                          .markers = {MapMarker{kSelectedMarkerId, m_selected}},
                          .onTap = [this](const GeoPoint &point) { onMapTap(point); },
                          .onMapCreated =
                              [this](std::shared_ptr<VornaMapController> controller) {
                                  m_controller = std::move(controller);
                                  m_mapCreated = true;
                              },
                          .interactive = true,
                          .showZoomButtons = true}))
    , m_myLocation(new MyLocationButton([this] { launch(goToCurrentLocation()); }, m_mapArea))
    , m_panel(new PlaceSuggestionsPanel(
          {.search = m_searchText,
           .onPick = [this](const PlaceSuggestion &picked) { launch(pickSuggestion(picked)); },
           .onClose = [this] { closeSearch(m_searchText->text()); }},
          this))
    , m_card(new PickedPlaceCard)
    , m_hint(new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
    , m_confirm(new CusButton({}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    auto *mapBox = new QVBoxLayout(m_mapArea);
    mapBox->setContentsMargins(0, 0, 0, 0);
    mapBox->addWidget(m_map);
    column->addWidget(m_mapArea, 1);
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(kMapPageSide, kMapPageSide, kMapPageSide, kMapPageSide);
    bottom->setSpacing(kBottomPanelGap);
    bottom->addWidget(m_card);
    bottom->addWidget(m_hint);
    bottom->addWidget(m_confirm);
    column->addLayout(bottom);
    // The button and the panel are in no layout, so the filters on the map area and on the panel
    // tell when they must be placed again.
    m_mapArea->installEventFilter(this);
    m_panel->installEventFilter(this);
    m_panel->hide();

    // The start step: the search text is watched, the address shows the start label.
    connect(m_searchText, &TextController::textChanged, this,
            [this](const QString &text) { onSearchChanged(text); });
    // The card follows the address text through this connection, so code that changes the address
    // need not refresh the card itself. It is made before the start label is written below.
    connect(m_addressText, &TextController::textChanged, this, [this] { showCard(); });
    setAddressText(m_lastLabel);
    readTexts();
    // Fills the card even when the start label is empty and writing it may not have counted as a
    // change.
    showCard();
    launch(loadCoverage());
}

MapPage::~MapPage()
{
    // The timer is held by the clock and its callback captures this page, so it must not fire
    // after the page is gone.
    cancelSearchTimer();
}

QString MapPage::addressText() const
{
    return m_addressText->text();
}

bool MapPage::isSearchOpen() const
{
    // Asks whether the panel itself was hidden, not whether it is on screen, so the answer also
    // holds while the page is not shown.
    return !m_panel->isHidden();
}

void MapPage::readTexts()
{
    // Runs at construction and again on each language change, so a new translated text belongs
    // here and not in the constructor.
    m_header->setTexts(l10n::mapTitle(this), l10n::mapSearchPlaceholder(this), l10n::back(this));
    m_panel->setTexts(l10n::mapSearchViewHint(this), l10n::close(this));
    m_myLocation->setLabel(l10n::goToMyLocation(this));
    m_hint->setText(l10n::tapToPin(this));
    m_confirm->setArgs({.label = l10n::mapConfirm(this),
                        .tooltip = l10n::changeLocationByTappingOnMapOrSearch(this),
                        .onPressed = [this] { confirm(); }});
}

void MapPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

bool MapPage::eventFilter(QObject *watched, QEvent *event)
{
    const bool areaMoved =
        watched == m_mapArea && (event->type() == QEvent::Resize || event->type() == QEvent::Move);
    // The search view's rows change its height.
    const bool panelChanged = watched == m_panel && event->type() == QEvent::LayoutRequest;
    if (areaMoved || panelChanged)
        placeOverlays();
    // The event is only observed; passing it on lets the watched widget still handle it.
    return QWidget::eventFilter(watched, event);
}

void MapPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VornaTheme::of(this).surface);
}

void MapPage::placeOverlays()
{
    // The button is a child of the map area and is placed in that area's coordinates: in an area
    // of 400 by 500, a 48 by 48 button lands at 338, 438.
    const QSize area = m_mapArea->size();
    const QSize button = m_myLocation->sizeHint();
    m_myLocation->setGeometry(area.width() - kMyLocationInset - button.width(),
                              area.height() - kMyLocationInset - button.height(), button.width(),
                              button.height());
    // The search view hangs from the top of the map and may cover the panel below it.
    const int top = m_mapArea->geometry().top() + kSearchPanelInset;
    // The panel is a child of the page, so the map area's offset is part of its top. On a page of
    // 400 by 800 with the area starting at 60, it sits at 8, 68, is 384 wide and at most 724 high.
    // The lower bound of zero keeps a tiny page from giving negative sizes.
    const int width = qMax(0, this->width() - 2 * kSearchPanelInset);
    const int height =
        qMin(m_panel->sizeHint().height(), qMax(0, this->height() - top - kSearchPanelInset));
    m_panel->setGeometry(kSearchPanelInset, top, width, height);
    // Both stand over the map, which was added after them.
    m_myLocation->raise();
    m_panel->raise();
}

void MapPage::select(const GeoPoint &point)
{
    m_selected = point;
    // Makes every label lookup started for an earlier point out of date. A new way of choosing a
    // point must come through here too.
    ++m_pointGeneration;
    m_map->setMarkers({MapMarker{kSelectedMarkerId, point}});
    showCard();
}

void MapPage::setAddressText(const QString &text)
{
    m_addressText->setText(text);
    m_header->showTextStart();
}

void MapPage::showCard()
{
    const QString address = m_addressText->text();
    // An empty address falls back to the last known label, so that label should be updated before
    // the address is set.
    m_card->setPlace(address.isEmpty() ? m_lastLabel : address, coordinatesText(m_selected));
}

void MapPage::openSearch()
{
    // This write is not guarded like the one in closeSearch, so when it changes the text it counts
    // as a query, and a long enough address is searched for after the delay.
    m_searchText->setText(m_addressText->text());
    m_panel->show();
    placeOverlays();
    m_panel->focusInput();
}

void MapPage::closeSearch(const QString &text)
{
    // Writing the closing text is no new query.
    cancelSearchTimer();
    // The watcher runs while the text is being written and checks this flag. Without it, closing
    // the panel would start a search for the closing text.
    m_settingSearchText = true;
    m_searchText->setText(text);
    m_settingSearchText = false;
    m_panel->hide();
}

void MapPage::onSearchChanged(const QString &text)
{
    // Each change drops the search still waiting. Typing "tha", "tham" and "thame" within the
    // delay sends one request, for "thame".
    cancelSearchTimer();
    if (m_settingSearchText)
        return;
    // Blanks around the text do not count. A query that is too short also clears the old rows,
    // which would no longer match the field.
    if (text.trimmed().size() < kMinimumQueryLength) {
        m_suggestions.clear();
        m_panel->setSuggestions(m_suggestions);
        placeOverlays();
        return;
    }
    m_searchTimer = Clock::current().startTimer(kSearchDelay, [this, text] {
        // The timer has fired, so its id is forgotten first; a later cancel must not use a spent
        // one.
        m_searchTimer.reset();
        launch(getSuggestions(text));
    });
}

void MapPage::cancelSearchTimer()
{
    if (m_searchTimer)
        Clock::current().cancelTimer(*m_searchTimer);
    m_searchTimer.reset();
}

void MapPage::showQuotaSnack()
{
    showSnack(this, l10n::locationSearchLimitReached(this, LocationSearch::kDailySearchAllowance),
              SnackType::error);
}

// Started by the constructor without being waited for, so the map is usable at once and gets its
// coverage areas when the answer arrives. The repository lives in the coroutine and so outlasts
// the fetch.
QCoro::Task<void> MapPage::loadCoverage()
{
    const Owner owner(this);
    CoverageRepository coverage;
    QCoro::Task<QList<CoverageItem>> fetch = coverage.fetchCoverageItems();
    const QList<CoverageItem> items = co_await owner.call(std::move(fetch));
    m_map->setPolygons(CoverageRepository::buildPolygons(items));
}

QCoro::Task<void> MapPage::getSuggestions(QString text)
{
    const QString query = text.trimmed();
    if (query.size() < kMinimumQueryLength)
        co_return;
    // The token is made by the first search and reused by the following ones, until a pick ends
    // the session.
    if (!m_sessionToken)
        m_sessionToken = newSessionToken();
    const Owner owner(this);
    // The callbacks are handed to the search and may be called when the page is gone, so they hold
    // a guarded pointer instead of this.
    const QPointer<MapPage> self(this);
    auto onError = [self](const QString &) {
        if (self)
            showSnack(self, l10n::somethingWentWrong(self), SnackType::error);
    };
    auto onLimit = [self] {
        if (self)
            self->showQuotaSnack();
    };
    QCoro::Task<QList<PlaceSuggestion>> search = m_search.autocompleteWithLatLng(
        query, std::move(onError), std::move(onLimit), m_sessionToken);
    QList<PlaceSuggestion> found = co_await owner.call(std::move(search));
    // An answer to a query that is no longer in the field is dropped.
    if (m_searchText->text().trimmed() != query)
        co_return;
    m_suggestions = std::move(found);
    m_panel->setSuggestions(m_suggestions);
    placeOverlays();
}

QCoro::Task<void> MapPage::pickSuggestion(PlaceSuggestion suggestion)
{
    // A second pick is ignored while the first one's details are on their way, so two answers
    // cannot compete for the marker. The suggestion is taken by value because it must survive the
    // wait.
    if (suggestion.placeId.isEmpty() || m_detailsLoading)
        co_return;
    const Owner owner(this);
    setAddressText(suggestion.description);
    m_detailsLoading = true;
    m_panel->setLoading(true);
    placeOverlays();
    // The details request carries the same token as the searches before it, so the token may be
    // reset only after this answer.
    QCoro::Task<std::optional<PlaceLatLng>> details =
        m_search.getPlaceDetailsForLatLng(suggestion.placeId, m_sessionToken);
    const std::optional<PlaceLatLng> place = co_await owner.call(std::move(details));
    m_detailsLoading = false;
    m_panel->setLoading(false);
    // The next search starts a new session.
    m_sessionToken.reset();
    if (place) {
        const GeoPoint point(place->lat, place->lng);
        select(point);
        moveCamera(point);
    }
    closeSearch(suggestion.description);
}

void MapPage::onMapTap(const GeoPoint &point)
{
    // Must come before the launch below, which copies the counter that this call has just raised.
    select(point);
    // This build has no device geocoder: the label comes from the web geocoding.
    launch(labelTappedPoint(point, m_pointGeneration));
}

// Finds the address of a tapped point. The generation ties the answer to its tap: with a first tap
// at 5 and a second at 6, the first answer finds 5 unequal to 6 and is dropped, even if it arrives
// last.
QCoro::Task<void> MapPage::labelTappedPoint(GeoPoint point, quint64 generation)
{
    const Owner owner(this);
    QCoro::Task<std::optional<QString>> lookup =
        m_search.reverseGeocode(point.latitude(), point.longitude());
    const std::optional<QString> label = co_await owner.call(std::move(lookup));
    // A later tap, pick or position has moved the point on: this label is not its.
    if (generation != m_pointGeneration)
        co_return;
    if (label && !label->isEmpty())
        setAddressText(*label);
}

void MapPage::moveCamera(const GeoPoint &point)
{
    // Until the map has delivered its controller there is nothing to move, and the request is
    // skipped.
    if (m_mapCreated && m_controller)
        launch(moveController(m_controller, point));
}

// Uses nothing of the page and takes the shared pointer by value, so the controller stays alive
// until the move is finished.
QCoro::Task<void> MapPage::moveController(std::shared_ptr<VornaMapController> controller,
                                          GeoPoint point)
{
    co_await controller->moveTo(point);
}

QCoro::Task<void> MapPage::goToCurrentLocation()
{
    // Further presses are ignored while a position is being looked up.
    if (m_locating)
        co_return;
    const Owner owner(this);
    m_locating = true;
    m_myLocation->setBusy(true);
    AppPermission permission;
    std::optional<LocationResult> fix;
    QString failure;
    try {
        fix = co_await owner.call(permission.getLocation());
    } catch (const OwnerGone &) {
        // Passed on at once and caught before the general handler, because the code after the
        // handlers goes on using the page.
        throw;
    } catch (const std::exception &error) {
        // Only the text is kept here. The follow-up question about the permission has to be
        // awaited, and C++ does not allow co_await inside a handler.
        failure = shownErrorText(error);
    }
    // Reached after success and after an ordinary failure alike, so the button is usable again in
    // both cases.
    m_locating = false;
    m_myLocation->setBusy(false);
    if (fix) {
        m_devicePosition = fix->position;
        const GeoPoint point(fix->position.latitude, fix->position.longitude);
        select(point);
        // Set before the address, since writing the address refreshes the card, which falls back
        // on this label when the address is empty.
        m_lastLabel = fix->address;
        setAddressText(fix->address);
        moveCamera(point);
        co_return;
    }
    bool deniedForever = false;
    try {
        deniedForever = co_await owner.call(permission.isLocationPermanentlyDenied());
    } catch (const OwnerGone &) {
        throw;
    } catch (const std::exception &) {
        // No answer counts as not denied for good.
    }
    SnackOptions options;
    // The settings action is offered only when the permission is denied for good. For other
    // failures the message stands alone, and the user can press the button again.
    if (deniedForever) {
        // The snack's action may be pressed after the page has closed, hence the guarded pointer.
        const QPointer<MapPage> self(this);
        options = {.actionLabel = l10n::openSettingsApp(this), .actionOnPressed = [self] {
                       if (self)
                           launch(self->openSettings());
                   }};
    }
    showSnack(this, failure, SnackType::error, std::move(options));
}

QCoro::Task<void> MapPage::openSettings()
{
    const Owner owner(this);
    // The scope lists the scheme of the settings link, so the two have to be changed together.
    const LinkScope scope{.schemes = {QStringLiteral("ms-settings")}};
    UrlLauncher launcher;
    co_await owner.call(launcher.open(this, kLocationSettingsLink, scope));
}

void MapPage::confirm()
{
    // Longitude comes first in the answer, while GeoPoint is built with latitude first; the named
    // fields keep the two from being swapped. Without a navigator nothing happens.
    if (VornaNavigator *navigator = VornaNavigator::of(this))
        navigator->pop(kMapRoute, MapPick{.longitude = m_selected.longitude(),
                                          .latitude = m_selected.latitude(),
                                          .text = m_addressText->text()});
}

}  // namespace vorna
