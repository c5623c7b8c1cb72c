/*
 * Edits one delivery address: position, label, street parts, details, default flag and building
 * photo. The constructor builds the form, fills it from its argument or from the current address,
 * and then pushes everything to the widgets through readTexts(). Position, label, photo and busy
 * flags live in members, each with a show method to call after a change, while the typed texts
 * live in the fields themselves. Map, location, photo and save actions run as coroutines started
 * by taps. m_id decides the saving path: with it a record is updated, without it one is created.
 */
#include "your_address_page.h"

#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/address_label_display.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/presentation/widgets/address_location_card.h"
#include "features/setting/presentation/widgets/building_photo_sheet.h"
#include "features/setting/presentation/widgets/building_photo_tile.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/flow_row.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/json_text.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/utils/app_permission.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/buttons/vorna_pill_switch.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/map/geo_point.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "features/map_picker/api/map_picker_routes.h"
#include "l10n/l10n.h"

#include <nlohmann/json.hpp>

#include <QEvent>
#include <QVBoxLayout>
#include <QVariantList>

#include <array>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// The chips are created in this order and showLabel() matches them by index, so the order ties the
// two together.
constexpr std::array<const char *, 3> kLabelKeys = {"home", "work", "other"};
// Shares of the window: the side margin is taken from its width, the other four from its height.
constexpr qreal kEditorSide = 0.04;
constexpr qreal kEditorTopBottom = 0.02;
constexpr qreal kEditorCardGap = 0.018;
constexpr qreal kEditorSaveGap = 0.03;
constexpr qreal kEditorEndGap = 0.04;

// Gives none for text that is not entirely a number. The decimal sign is a point whatever the
// user's language, so "27,7" does not parse.
std::optional<double> parseNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Takes the result of parseNumber() as it is: none fails, both bounds are allowed, and NaN fails
// the comparisons.
bool validLatitude(std::optional<double> value)
{
    return value && *value >= -90 && *value <= 90;
}

bool validLongitude(std::optional<double> value)
{
    return value && *value >= -180 && *value <= 180;
}

// The plain decimal text of a coordinate.
QString coordinateText(double value)
{
    return jsonText(ordered_json(value));
}

// A missing key reads as empty text, so the callers need no check of their own.
QString textOf(const ordered_json &map, const char *key)
{
    const auto found = map.find(key);
    return found == map.end() ? QString() : jsonText(*found);
}

TextStyle cardTitle(const VornaTheme &theme)
{
    return mdSemibold(theme.textPrimary);
}
TextStyle cardHint(const VornaTheme &theme)
{
    return smRegular(theme.textMuted);
}

}  // namespace

// The order matters: buildBody() creates the fields that the load methods write to, and
// readTexts() comes last because it shows the loaded values.
YourAddressPage::YourAddressPage(const ordered_json &argument, AddressPhotoUpload uploadPhoto,
                                 QWidget *parent)
    : QWidget(parent)
    , m_current(read<AddressCubit>(parent))
    , m_saved(read<SavedAddressesCubit>(parent))
    , m_uploadPhoto(std::move(uploadPhoto))
    , m_appBar(new VornaAppBar(l10n::yourAddress(parent)))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new VornaScaffold({.appBar = m_appBar, .body = VornaScaffold::scrollingBody(buildBody())}));

    // The object check must come first, since value() throws on other JSON types. The add mode
    // wins even if the argument also carries an id.
    if (argument.is_object() && argument.value("mode", ordered_json()) == "add") {
        m_mode = Mode::add;
        loadEmpty();
    } else if (argument.is_object() && argument.contains("id") && !argument["id"].is_null()) {
        m_mode = Mode::edit;
        loadFromMap(argument);
    } else {
        // With neither the add mode nor an id the form starts from the current address. m_id stays
        // unset, so saving creates a new record.
        loadFromCubit();
    }
    // The body was put together outside the window, at the default text scale.
    notifyAppearanceChanged(this);
    readTexts();
}

YourAddressPage::~YourAddressPage() = default;

QWidget *YourAddressPage::buildBody()
{
    auto *body = new QWidget(this);
    body->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(body);
    // Sizes are taken once, while building, and do not follow a later resize. A window of 1000x800
    // gives side margins of 40, top and bottom margins of 16 and 14 px between cards.
    const QSize screen = window()->size();
    const int side = qRound(screen.width() * kEditorSide);
    const int edge = qRound(screen.height() * kEditorTopBottom);
    column->setContentsMargins(side, edge, side, edge);
    column->setSpacing(qRound(screen.height() * kEditorCardGap));
    // Each call appends its card to the column at once, so the order of the calls is the order on
    // screen.
    const auto card = [column] {
        auto *box = new VornaCard(VornaCard::Direction::column, 14);
        box->boxLayout()->setSpacing(8);
        column->addWidget(box);
        return box;
    };

    m_location = new AddressLocationCard([this] { launch(openMap()); });
    column->addWidget(m_location);

    VornaCard *precise = card();
    m_preciseButton = new CusButton({});
    m_preciseNote = new KitText({});
    precise->addWidget(m_preciseButton);
    precise->addWidget(m_preciseNote);

    auto *defaults = new VornaCard(VornaCard::Direction::row, 14);
    defaults->boxLayout()->setSpacing(12);
    column->addWidget(defaults);
    auto *defaultTexts = new QVBoxLayout;
    m_defaultTitle = new KitText({.style = cardTitle});
    m_defaultHint = new KitText({.style = cardHint});
    defaultTexts->addWidget(m_defaultTitle);
    defaultTexts->addWidget(m_defaultHint);
    defaults->boxLayout()->addLayout(defaultTexts, 1);
    m_defaultSwitch = new VornaPillSwitch(m_default, [this](bool value) {
        // m_default is what saveToStorage() sends, so it is updated together with the switch.
        m_default = value;
        m_defaultSwitch->setValue(value);
    });
    defaults->addWidget(m_defaultSwitch);

    VornaCard *labels = card();
    m_labelHeading = new SectionLabel;
    labels->addWidget(m_labelHeading);
    // The chips go on to a second line where they do not fit on one.
    auto *chips = new FlowRow(Spacing::s8);
    for (const char *key : kLabelKeys) {
        // The chip's own value is ignored: a tap on the selected chip selects it again, so a tap
        // cannot leave the label empty. The captured key points to a constant string and stays
        // valid.
        auto *chip = new CusFilterChip({}, false, [this, key](bool) {
            m_label = QString::fromLatin1(key);
            showLabel();
        });
        chips->add(chip);
        m_chips << chip;
    }
    labels->addWidget(chips);

    // Blank text counts as missing. The message is looked up at validation time and so follows the
    // current language.
    const CusTextForm::Validator required = [this](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return l10n::requiredField(this);
        return std::nullopt;
    };
    VornaCard *street = card();
    m_streetLabel = new SectionLabel;
    m_buildingLabel = new SectionLabel;
    m_floorLabel = new SectionLabel;
    m_street = new CusTextForm({.keyboardType = KeyboardType::text,
                                .validator = required,
                                .textColor = ColorRole::textPrimary});
    m_building = new CusTextForm({.validator = required, .textColor = ColorRole::textPrimary});
    m_floor = new CusTextForm({.validator = required, .textColor = ColorRole::textPrimary});
    street->addWidget(m_streetLabel);
    street->addWidget(m_street);
    street->addWidget(m_buildingLabel);
    street->addWidget(m_building);
    street->addWidget(m_floorLabel);
    street->addWidget(m_floor);

    VornaCard *details = card();
    m_details = new CusTextForm({.label = l10n::addressDetails(this),
                                 .keyboardType = KeyboardType::multiline,
                                 .maxLines = 3,
                                 .textColor = ColorRole::textPrimary});
    details->addWidget(m_details);

    VornaCard *photo = card();
    m_photoTitle = new KitText({.style = cardTitle});
    m_photoHint = new KitText({.style = cardHint});
    m_photoTile = new BuildingPhotoTile([this] { launch(pickBuildingPhoto()); });
    photo->addWidget(m_photoTitle);
    photo->addWidget(m_photoHint);
    photo->addWidget(m_photoTile);

    // The column's own spacing is applied as well, so only the difference is added: at 800 px
    // high, 14 + 10 makes the intended 24.
    column->addSpacing(qRound(screen.height() * (kEditorSaveGap - kEditorCardGap)));
    m_save = new CusButton({});
    column->addWidget(m_save);
    column->addSpacing(qRound(screen.height() * kEditorEndGap));
    column->addStretch(1);
    return body;
}

// Starts a new address labelled home and marked as default. The position, label, default flag and
// photo reach the screen with the following readTexts().
void YourAddressPage::loadEmpty()
{
    m_latitude.clear();
    m_longitude.clear();
    m_place.clear();
    m_street->setText({});
    m_building->setText({});
    m_floor->setText({});
    m_details->setText({});
    m_label = QStringLiteral("home");
    m_default = true;
    m_photoUrl.reset();
    m_picked.reset();
}

// Fills the form from a saved record. Coordinates are not checked here: a bad text is kept, and
// saveToStorage() reports it.
void YourAddressPage::loadFromMap(const ordered_json &map)
{
    m_id = textOf(map, "id");
    m_place = textOf(map, "location");
    const QString raw = textOf(map, "locationRaw");
    m_latitude.clear();
    m_longitude.clear();
    if (!raw.isEmpty()) {
        // "27.7172, 85.324" gives "27.7172" and "85.324" after trimming. A text without a comma
        // leaves the longitude empty, which saving refuses.
        const QStringList parts = raw.split(u',');
        m_latitude = parts.value(0).trimmed();
        if (parts.size() > 1)
            m_longitude = parts.value(1).trimmed();
    }
    m_street->setText(textOf(map, "addressStreet"));
    m_building->setText(textOf(map, "addressBuilding"));
    m_floor->setText(textOf(map, "addressFloor"));
    m_details->setText(textOf(map, "addressDetails"));
    // A missing label means home. A label outside the three keys is kept and saved back, though no
    // chip is then selected.
    m_label = map.contains("label") ? textOf(map, "label") : QStringLiteral("home");
    // The JSON value must be a real true: a missing key, null, 1 or the text "true" leaves the
    // default off.
    m_default = map.value("isDefault", ordered_json()) == true;
    const QString photo = map.contains("photoUrl") && !map["photoUrl"].is_null()
                              ? textOf(map, "photoUrl")
                              : QString();
    if (!photo.isEmpty())
        m_photoUrl = photo;
}

void YourAddressPage::loadFromCubit()
{
    const AddressState &state = m_current.state();
    m_place = state.location;
    // Coordinates are copied after the model has accepted them, so both parts of the split can be
    // relied on. Otherwise the form opens without a position.
    if (SavedAddressModel::fromAddressState(state, {}).hasValidCoordinates()) {
        const QStringList parts = state.locationRaw.trimmed().split(u',');
        m_latitude = parts.value(0).trimmed();
        m_longitude = parts.value(1).trimmed();
    }
    m_street->setText(state.addressStreet);
    m_building->setText(state.addressBuilding);
    m_floor->setText(state.addressFloor);
    m_details->setText(state.addressDetails);
}

// Gives both coordinates or none, so the map card and the map picker do not get half a position.
std::optional<std::pair<double, double>> YourAddressPage::position() const
{
    const std::optional<double> latitude = parseNumber(m_latitude);
    const std::optional<double> longitude = parseNumber(m_longitude);
    if (!validLatitude(latitude) || !validLongitude(longitude))
        return std::nullopt;
    return std::pair(*latitude, *longitude);
}

QString YourAddressPage::shortCoordinate(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    // Shortens the text for display, "85.3240012" to "85.32400", while the member keeps its full
    // precision. Text that is not a number is shown unchanged.
    return value ? QString::number(*value, 'f', 5) : text;
}

void YourAddressPage::showPosition()
{
    const std::optional<std::pair<double, double>> point = position();
    QString summary;
    // The summary needs two non-empty texts, the marker a valid position. Latitude "95" and
    // longitude "85" without a place show "95.00000, 85.00000" under a map without a marker.
    if (!m_latitude.isEmpty() && !m_longitude.isEmpty()) {
        summary = m_place.trimmed();
        if (summary.isEmpty())
            summary =
                shortCoordinate(m_latitude) + QStringLiteral(", ") + shortCoordinate(m_longitude);
    }
    m_location->show(point ? std::optional(GeoPoint(point->first, point->second)) : std::nullopt,
                     summary);
}

// The one way in for a new position, used by the map picker and by the precise location. It keeps
// the texts, the current address and the card in step.
void YourAddressPage::setPosition(double latitude, double longitude, const QString &place)
{
    m_latitude = coordinateText(latitude);
    m_longitude = coordinateText(longitude);
    m_place = place;
    // The current delivery address follows at once, saved or not.
    m_current.updateAddress(place, m_latitude + u',' + m_longitude);
    showPosition();
}

// Rebuilds the button and the note from m_precise, so it has to run after each change of that
// status.
void YourAddressPage::showPrecise()
{
    const bool locating = m_precise == PreciseStatus::locating;
    m_preciseButton->setArgs({.label = locating ? l10n::preciseLocationLocating(this)
                                                : l10n::usePreciseLocationBtn(this),
                              .disabled = locating,
                              .onPressed = [this] { launch(usePreciseLocation()); }});
    QString note;
    switch (m_precise) {
    case PreciseStatus::idle:
        note = l10n::preciseLocationIdle(this);
        break;
    case PreciseStatus::locating:
        note = l10n::preciseLocationLocating(this);
        break;
    case PreciseStatus::granted:
        note = l10n::preciseLocationGranted(this);
        break;
    case PreciseStatus::denied:
        note = l10n::preciseLocationDenied(this);
        break;
    }
    // The style function keeps a copy of the status, so it does not depend on the page or on later
    // changes when the text asks for its style.
    const PreciseStatus status = m_precise;
    m_preciseNote->setArgs({.text = note, .style = [status](const VornaTheme &theme) {
                                switch (status) {
                                case PreciseStatus::granted:
                                    return smRegular(readableOn(theme.accent, theme.surface,
                                                                theme.textContrast));
                                case PreciseStatus::denied:
                                    return smRegular(readableOn(theme.danger, theme.surface,
                                                                theme.textContrast));
                                default:
                                    return smRegular(theme.textMuted);
                                }
                            }});
}

void YourAddressPage::showLabel()
{
    for (int i = 0; i < m_chips.size(); ++i) {
        // At most one chip matches the label, so this also clears the one selected before.
        m_chips[i]->setValue(m_label == QLatin1String(kLabelKeys[size_t(i)]));
        m_chips[i]->setLabel(addressLabelDisplay(this, QString::fromLatin1(kLabelKeys[size_t(i)])));
    }
}

// Passes both sources to the tile, which prefers the picked preview over the stored address.
void YourAddressPage::showPhoto()
{
    m_photoTile->show(m_picked ? m_picked->preview : QImage(), m_photoUrl.value_or(QString()));
    m_photoTile->setBusy(m_photoBusy);
}

// Turns m_saving into the button's busy look, so each change of the flag is followed by a call
// here.
void YourAddressPage::showSave()
{
    m_save->setArgs({.label = l10n::saveAddress(this), .busy = m_saving, .onPressed = [this] {
                         launch(saveToStorage());
                     }});
}

QCoro::Task<void> YourAddressPage::openMap()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    std::optional<ordered_json> argument;
    // The picker gets a starting point only if the position is valid; otherwise it opens with no
    // argument.
    if (const std::optional<std::pair<double, double>> point = position())
        argument = ordered_json{{"lat", point->first},
                                {"lng", point->second},
                                {"name", m_place.trimmed().toStdString()}};
    const std::optional<MapPick> answer =
        co_await owner.call(navigator->push(kMapRoute, std::move(argument)));
    // Leaving the map without a pick changes nothing.
    if (!answer)
        co_return;
    setPosition(answer->latitude, answer->longitude, answer->text);
}

QCoro::Task<void> YourAddressPage::usePreciseLocation()
{
    // A request that is already running is not started twice.
    if (m_precise == PreciseStatus::locating)
        co_return;
    const Owner owner(this);
    // Set and shown before the wait, which disables the button while the position is being found.
    m_precise = PreciseStatus::locating;
    showPrecise();
    AppPermission permission;
    std::optional<LocationResult> fix;
    try {
        // OwnerGone is passed on separately, because the general handler below could otherwise
        // take it for a refusal and carry on with the page.
        fix = co_await owner.call(permission.getLocation());
    } catch (const OwnerGone &) {
        throw;
    } catch (const std::exception &) {
        // Refused, switched off, or no positioning service on this computer.
    }
    // Every failure ends in the denied note, and the position entered before stays as it was.
    if (!fix) {
        m_precise = PreciseStatus::denied;
        co_return showPrecise();
    }
    // An imprecise fix is still used as the position, but the note then shows denied instead of
    // granted.
    const bool precise = co_await owner.call(permission.isAccuracyPrecise());
    setPosition(fix->position.latitude, fix->position.longitude, fix->address);
    m_precise = precise ? PreciseStatus::granted : PreciseStatus::denied;
    showPrecise();
}

// Offers the choice or removal of a photo. For a saved address the change goes to the server at
// once; without an id the picture waits in m_picked until saveToStorage() has created the record.
QCoro::Task<void> YourAddressPage::pickBuildingPhoto()
{
    if (m_photoBusy)
        co_return;
    const Owner owner(this);
    const bool hasPhoto = m_photoUrl.has_value() || m_picked.has_value();
    VornaSheetBuilder builder = [hasPhoto](VornaSheet &sheet) {
        return new BuildingPhotoSheet(hasPhoto, &sheet);
    };
    const std::optional<BuildingPhotoSheet::Action> action =
        co_await owner.call(showVornaSheet<BuildingPhotoSheet::Action>(
            this, builder, {.shape = VornaSheetShape{}, .showDragHandle = true}));
    // The sheet was closed without a choice.
    if (!action)
        co_return;
    if (*action == BuildingPhotoSheet::Action::remove) {
        // Nothing has been uploaded yet, so dropping the local picture is enough.
        if (!m_id) {
            m_picked.reset();
            co_return showPhoto();
        }
        co_return co_await owner.call(removeBuildingPhoto(*m_id));
    }
    // The desktop offers the file chooser for either source.
    const PicturePick pick = co_await owner.call(pickPicture(this, kPhotoSide, kPhotoQuality));
    // A result has three forms: a problem, which is reported, a picture, or neither, which ends
    // quietly.
    if (pick.problem)
        co_return showError(*pick.problem == PictureProblem::tooLarge
                                ? l10n::avatarTooLargeMsg(this)
                                : l10n::avatarInvalidTypeMsg(this));
    if (!pick.picture)
        co_return;
    if (!m_id) {
        m_picked = *pick.picture;
        co_return showPhoto();
    }
    // Raised before the upload and lowered before its result is handled, so the tile is free again
    // after success and failure alike. The guard at the top relies on it.
    m_photoBusy = true;
    showPhoto();
    const Outcome<std::optional<QString>> uploaded =
        co_await owner.attempt(asApiFailure(m_uploadPhoto(*m_id, *pick.picture)));
    m_photoBusy = false;
    // An upload that succeeds without returning an address clears m_photoUrl, and the tile then
    // shows its placeholder.
    if (uploaded)
        m_photoUrl = *uploaded;
    else
        showError(messageCode(uploaded.error().code(), this));
    showPhoto();
}

// The id is taken by value, so the coroutine has its own copy across the wait.
QCoro::Task<void> YourAddressPage::removeBuildingPhoto(QString id)
{
    const Owner owner(this);
    m_photoBusy = true;
    showPhoto();
    const SavedAddressesRepository repository = m_repository.ownedBy(owner);
    const Outcome<void> removed = co_await owner.attempt(repository.deleteAddressPhoto(id));
    m_photoBusy = false;
    // The address is dropped once the server has confirmed the removal; after a failure the old
    // photo stays on the tile.
    if (removed)
        m_photoUrl.reset();
    else
        showError(messageCode(removed.error().code(), this));
    showPhoto();
}

// Checks the form, then creates or updates the record and closes the page. A failed check or
// request leaves the page open with the input intact. The local checks run before m_saving is set,
// so they have nothing to undo.
QCoro::Task<void> YourAddressPage::saveToStorage()
{
    const Owner owner(this);
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // Every required field shows its own error.
    const bool streetOk = m_street->validate();
    const bool buildingOk = m_building->validate();
    const bool floorOk = m_floor->validate();
    if (!streetOk || !buildingOk || !floorOk)
        co_return;
    // Missing coordinates are told apart from wrong ones: empty text asks for a position, while
    // "95" as latitude gets the range message.
    if (m_latitude.trimmed().isEmpty() || m_longitude.trimmed().isEmpty())
        co_return showError(l10n::coordinatesRequired(this));
    if (!validLatitude(parseNumber(m_latitude)))
        co_return showError(l10n::invalidLatitude(this));
    if (!validLongitude(parseNumber(m_longitude)))
        co_return showError(l10n::invalidLongitude(this));
    const QString street = m_street->text().trimmed();
    const QString building = m_building->text().trimmed();
    const QString floor = m_floor->text().trimmed();
    if (street.isEmpty() || building.isEmpty() || floor.isEmpty())
        co_return showError(l10n::requiredField(this));
    // There is no wait between this test and the flag below, so two quick taps cannot both go on.
    // From here on, each failed request must reset the flag and call showSave().
    if (m_saving)
        co_return;

    m_saving = true;
    showSave();
    // Joined as latitude, comma, longitude, the form that loadFromMap() splits again.
    const QString raw = m_latitude.trimmed() + u',' + m_longitude.trimmed();
    const QString place = m_place.trimmed();
    const QString details = m_details->text().trimmed();
    const SavedAddressesRepository repository = m_repository.ownedBy(owner);
    if (!m_id) {
        SavedAddressModel draft;
        draft.location = place;
        draft.locationRaw = raw;
        draft.addressStreet = street;
        draft.addressBuilding = building;
        draft.addressFloor = floor;
        draft.addressDetails = details;
        draft.isDefault = m_default;
        draft.label = m_label;
        Outcome<SavedAddressModel> created =
            co_await owner.attempt(asApiFailure(repository.addSavedAddress(draft)));
        // Both cubits are still untouched here, so the lists do not show an address that was not
        // stored.
        if (!created) {
            m_saving = false;
            showSave();
            co_return showError(messageCode(created.error().code(), this));
        }
        SavedAddressModel record = std::move(created).value();
        // The upload needs the id of the new record, so it can only follow the creation.
        if (m_picked) {
            const Outcome<std::optional<QString>> uploaded =
                co_await owner.attempt(asApiFailure(m_uploadPhoto(record.id, *m_picked)));
            // A failed photo does not undo the address.
            if (uploaded)
                record = record.copyWith(*uploaded);
            else
                showError(messageCode(uploaded.error().code(), this));
        }
        // A new record joins the saved list and also becomes the current address. The update
        // branch below changes the saved list alone.
        m_saved.addSavedAddress(record);
        m_current.setFromMap(record.toAddressState().toMap());
    } else {
        // The photo is absent from the update because pickBuildingPhoto() has already sent it. The
        // id and the default flag travel beside these fields.
        SavedAddressUpdate update{.addressBuilding = building,
                                  .addressDetails = details,
                                  .addressFloor = floor,
                                  .addressStreet = street,
                                  .label = m_label,
                                  .location = place,
                                  .locationRaw = raw};
        const Outcome<SavedAddressModel> updated = co_await owner.attempt(
            asApiFailure(repository.updateSavedAddress(*m_id, m_default, update)));
        if (!updated) {
            m_saving = false;
            showSave();
            co_return showError(messageCode(updated.error().code(), this));
        }
        m_saved.updateSavedAddress(*updated);
    }
    m_saving = false;
    showSave();
    // The message is shown before pop(), while the page is still there to serve as its context.
    showSnack(this, l10n::addressSaved(this), SnackType::success);
    if (VornaNavigator *navigator = VornaNavigator::of(this))
        navigator->pop();
}

void YourAddressPage::showError(const QString &text)
{
    showSnack(this, text, SnackType::error);
}

// Sets every text that depends on the language and then runs the show methods, which add their
// own. It serves both the constructor and a language change, and leaves what the user typed alone.
void YourAddressPage::readTexts()
{
    m_appBar->setTitle(l10n::yourAddress(this));
    m_location->setTitle(l10n::yourLocation(this));
    m_defaultTitle->setText(l10n::setDefaultLocationLabel(this));
    m_defaultHint->setText(l10n::setDefaultLocationHint(this));
    m_defaultSwitch->setValue(m_default);
    m_defaultSwitch->setAccessibleName(l10n::setDefaultLocationLabel(this));
    m_labelHeading->setText(l10n::addressLabelFieldTitle(this));
    m_streetLabel->setText(l10n::street(this));
    m_buildingLabel->setText(l10n::building(this));
    m_floorLabel->setText(l10n::floor(this));
    m_street->setAccessibleName(l10n::street(this));
    m_building->setAccessibleName(l10n::building(this));
    m_floor->setAccessibleName(l10n::floor(this));
    m_details->setAccessibleName(l10n::addressDetails(this));
    m_photoTitle->setText(l10n::buildingPhotoTitle(this));
    m_photoHint->setText(l10n::buildingPhotoHint(this));
    m_photoTile->setAddText(l10n::buildingPhotoAdd(this));
    m_photoTile->setAccessibleName(l10n::buildingPhotoTitle(this));
    showPosition();
    showPrecise();
    showLabel();
    showPhoto();
    showSave();
}

void YourAddressPage::changeEvent(QEvent *event)
{
    // The texts are renewed in place, so unsaved input survives a change of language. The base
    // class still receives the event.
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
