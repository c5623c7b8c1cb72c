/*
 * Builds the page where one location's latitude and longitude are typed or picked on a map, and
 * runs the save handed in with the arguments. The two text fields hold the only working copy of
 * the point: the pin, the first camera position and the save read it back through point(). Typing
 * and map taps go through the same steps of clearing the error, validating and redrawing the pin.
 * A save locks the fields; success pops the route with true, while failure unlocks them and shows
 * a text for the code.
 */
#include "noc_location_coordinates_edit_page.h"

#include "features/noc_price/api/noc_degrees.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/map/map_marker.h"
#include "core/widget/map/vorna_map.h"
#include "core/widget/map/vorna_map_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr double kNepalCentreLatitude = 28.3949;
constexpr double kNepalCentreLongitude = 84.124;
constexpr double kNepalZoom = 6.5;
constexpr double kLocationZoom = 11;
// Share of the window's height: a window 800 pixels high gives a map of 320.
constexpr double kMapShare = 0.4;
constexpr int kSaveHeight = 48;

// One bad text gives none for the pair, so half a point never reaches the pin or the save. The
// parse results are tested first, because the bounds checks dereference them.
std::optional<GeoPoint> pointOf(const QString &latitude, const QString &longitude)
{
    const std::optional<double> lat = parseNocDegrees(latitude);
    const std::optional<double> lng = parseNocDegrees(longitude);
    if (!lat || !lng || !nocLatitudeInNepal(*lat) || !nocLongitudeInNepal(*lng))
        return std::nullopt;
    return GeoPoint(*lat, *lng);
}

QString editLanguage(const QWidget *context)
{
    const AppLocalizations *localizations = AppLocalizations::of(context);
    return localizations ? localizations->localeName() : QStringLiteral("en");
}

}  // namespace

NocLocationCoordinatesEditPage::NocLocationCoordinatesEditPage(NocCoordinatesEditArgs args,
                                                               QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    setObjectName(QStringLiteral("nocLocationCoordinatesEditPage"));
    const NocLocationModel &location = m_args.location;
    auto *bar = new VornaAppBar(location.displayName(editLanguage(parent)));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s24);
    column->setSpacing(Spacing::s16);
    column->addWidget(new KitText({.key = &l10n::nocCoordsEditHint,
                                   .style = TextLook{TextStyleName::smRegular,
                                                     ColorRole::textSecondary}}));
    // Makes both fields alike, apart from the label, the message and the bounds. Text that doesn't
    // parse and a number out of bounds get the same message.
    const auto field = [this](TextKey label, TextKey invalid, bool (*inBounds)(double)) {
        auto *form = new CusTextForm(
            {.keyboardType = KeyboardType::number,
             .maxLines = 1,
             .onChanged = [this](const QString &) { typed(); },
             .validator = [this, invalid, inBounds](const QString &text) -> std::optional<QString> {
                 const std::optional<double> value = parseNocDegrees(text);
                 if (value && inBounds(*value))
                     return std::nullopt;
                 // Without a translation this still returns a set optional, not the none that
                 // stands for a valid value.
                 return invalid.read(this).value_or(QString());
             },
             .textColor = ColorRole::textPrimary});
        followLanguage(form, [form, label] { form->setLabel(label.read(form).value_or(QString())); });
        return form;
    };
    m_latitude = field(&l10n::latitude, &l10n::nocCoordsLatInvalid, &nocLatitudeInNepal);
    m_latitude->setObjectName(QStringLiteral("nocLatitude"));
    m_longitude = field(&l10n::longitude, &l10n::nocCoordsLngInvalid, &nocLongitudeInNepal);
    m_longitude->setObjectName(QStringLiteral("nocLongitude"));
    if (location.hasCoordinates()) {
        m_latitude->setText(nocDegreesText(*location.latitude));
        m_longitude->setText(nocDegreesText(*location.longitude));
    }
    auto *fields = new QHBoxLayout;
    fields->setSpacing(Spacing::s12);
    fields->addWidget(m_latitude, 1, Qt::AlignTop);
    fields->addWidget(m_longitude, 1, Qt::AlignTop);
    column->addLayout(fields);

    // Read once the fields are filled, so stored coordinates open the map close to the location.
    // Without any, or with a stored point outside the bounds, point() gives none and the map opens
    // on the whole country.
    const std::optional<GeoPoint> start = point();
    const MapCameraPosition camera =
        start ? MapCameraPosition{*start, kLocationZoom}
              : MapCameraPosition{GeoPoint(kNepalCentreLatitude, kNepalCentreLongitude), kNepalZoom};
    m_map = new VornaMap({.initialCamera = camera,
                          .onTap = [this](const GeoPoint &tapped) { tapMap(tapped); },
                          .onMapCreated =
                              [this](std::shared_ptr<VornaMapController> controller) {
                                  // The controller comes through a callback; until then
                                  // m_controller is null and typed() moves the pin without the
                                  // camera.
                                  m_controller = std::move(controller);
                              },
                          .interactive = true,
                          .showZoomButtons = true});
    m_map->setObjectName(QStringLiteral("nocCoordinatesMap"));
    column->addWidget(m_map);
    // Draws the stored point, if there is one; it needs the map and both filled fields, so it
    // can't come earlier.
    showPin();

    m_error = new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::danger}});
    m_error->hide();
    column->addWidget(m_error);
    m_save = new CusButton({.labelKey = &l10n::nocCoordsSave, .onPressed = [this] { launch(save()); }});
    m_save->setObjectName(QStringLiteral("nocCoordsSave"));
    m_save->setMinimumHeight(kSaveHeight);
    column->addWidget(m_save);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // Both fills are switched off after setWidget(), because that call switches the content's fill
    // on; in the other order the content would paint over the background behind it.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.appBar = bar, .body = scroll}));
}

NocLocationCoordinatesEditPage::~NocLocationCoordinatesEditPage() = default;

std::optional<GeoPoint> NocLocationCoordinatesEditPage::point() const
{
    return pointOf(m_latitude->text(), m_longitude->text());
}

void NocLocationCoordinatesEditPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The height is taken from the window, as content inside a scroll area has no natural share of
    // the visible height. The lower limit of 1 keeps the map from getting a height of zero in a
    // very small window.
    if (m_map && window())
        m_map->setFixedHeight(qMax(1, int(window()->height() * kMapShare)));
}

void NocLocationCoordinatesEditPage::showPin()
{
    const std::optional<GeoPoint> at = point();
    QList<MapMarker> markers;
    // Without a valid point the empty list goes out, so that the pin doesn't stay at the place of
    // an earlier entry.
    if (at)
        markers.append(MapMarker{QStringLiteral("noc_location"), *at});
    m_map->setMarkers(markers);
}

void NocLocationCoordinatesEditPage::typed()
{
    // The constructor fills the fields before it makes the map, so a change reported that early
    // has no map or error text to update.
    if (!m_map)
        return;
    showError(std::nullopt);
    m_latitude->validate();
    m_longitude->validate();
    showPin();
    // A half-typed number counts as soon as it is in bounds: on the way to 28.3949 the camera can
    // already move at 28. tapMap() asks for no such move, since the tapped spot is in view.
    if (const std::optional<GeoPoint> at = point(); at && m_controller)
        launch(m_controller->moveTo(*at));
}

void NocLocationCoordinatesEditPage::tapMap(const GeoPoint &tapped)
{
    // Disabling the fields doesn't cover the map, so taps are turned away here; otherwise the
    // fields could show another point than the one being sent.
    if (m_saving)
        return;
    // The tap goes through the fields' text, so a later save sends the degrees as nocDegreesText()
    // wrote them, not the raw reals of the tap.
    m_latitude->setText(nocDegreesText(tapped.latitude()));
    m_longitude->setText(nocDegreesText(tapped.longitude()));
    showError(std::nullopt);
    m_latitude->validate();
    m_longitude->validate();
    showPin();
}

void NocLocationCoordinatesEditPage::setSaving(bool saving)
{
    m_saving = saving;
    m_latitude->setEnabled(!saving);
    m_longitude->setEnabled(!saving);
    // The arguments are handed over as a whole, so the label and the callback are repeated with
    // the changed busy flag.
    m_save->setArgs({.labelKey = &l10n::nocCoordsSave,
                     .busy = saving,
                     .onPressed = [this] { launch(save()); }});
}

void NocLocationCoordinatesEditPage::showError(std::optional<QString> code)
{
    if (!code) {
        m_error->hide();
        return;
    }
    const QString shown = *code;
    // The text comes from a function of the widget, which can run after this method has ended; it
    // therefore holds its own copy of the code.
    m_error->setArgs({.key = [shown](const QWidget *c) -> QString {
                          // The cubit's save returns this code for a point outside the bounds,
                          // which gets a text of its own here; other codes go through the common
                          // lookup.
                          if (shown == u"invalidParameter")
                              return l10n::nocCoordsOutsideNepal(c);
                          return messageCode(shown, c);
                      },
                      .style = TextLook{TextStyleName::smRegular, ColorRole::danger}});
    m_error->show();
}

QCoro::Task<void> NocLocationCoordinatesEditPage::save()
{
    const Owner owner(this);
    // Both calls are made before the test, so that each bad field shows its message; joined with
    // && the longitude would be skipped after a bad latitude.
    const bool latitudeOk = m_latitude->validate();
    const bool longitudeOk = m_longitude->validate();
    const std::optional<GeoPoint> at = point();
    // m_saving turns away a second press while a save is under way. The point is read before the
    // fields are locked and stays in this frame during the wait.
    if (m_saving || !latitudeOk || !longitudeOk || !at)
        co_return;
    setSaving(true);
    showError(std::nullopt);
    const std::optional<QString> failure =
        co_await owner.call(m_args.save(at->latitude(), at->longitude()));
    // On success the page stays in its saving state, so no further save can start while the route
    // is being closed.
    if (!failure) {
        if (VornaNavigator *navigator = VornaNavigator::of(this))
            navigator->pop(kNocLocationCoordinatesEditRoute, true);
        co_return;
    }
    setSaving(false);
    showError(failure);
}

}  // namespace vorna
