#pragma once

#include "features/setting/api/saved_addresses_repository.h"

#include "core/openers/picture_picker.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <QWidget>

#include <functional>
#include <optional>

namespace vorna {

class AddressCubit;
class AddressLocationCard;
class BuildingPhotoTile;
class CusButton;
class CusFilterChip;
class CusTextForm;
class KitText;
class SavedAddressesCubit;
class SectionLabel;
class VornaAppBar;
class VornaPillSwitch;

// Uploads a building photo for the stored address id; answers the photo's address.
using AddressPhotoUpload =
    std::function<QCoro::Task<std::optional<QString>>(QString id, PickedPicture picture)>;

// The one screen where an address is entered: a new saved address ({"mode": "add"}), a
// saved address to change (its device form, with "id"), or the current delivery address
// made a saved one (anything else). Its position comes from the map picker or the device's
// position; a building photo goes with it. "/YourAddressPage".
class YourAddressPage final : public QWidget
{
    Q_OBJECT

public:
    enum class Mode { add, edit, currentAddress };
    enum class PreciseStatus { idle, locating, granted, denied };

    static constexpr int kPhotoSide = 1600;
    static constexpr int kPhotoQuality = 85;

    // Reads AddressCubit and SavedAddressesCubit from the scope above parent.
    YourAddressPage(const nlohmann::ordered_json &argument, AddressPhotoUpload uploadPhoto,
                    QWidget *parent);
    ~YourAddressPage() override;

    Mode mode() const { return m_mode; }
    const QString &latitude() const { return m_latitude; }
    const QString &longitude() const { return m_longitude; }
    const QString &place() const { return m_place; }
    const QString &label() const { return m_label; }
    bool isDefault() const { return m_default; }
    PreciseStatus preciseStatus() const { return m_precise; }
    const std::optional<QString> &photoUrl() const { return m_photoUrl; }
    bool hasPickedPhoto() const { return m_picked.has_value(); }
    bool isSaving() const { return m_saving; }

    AddressLocationCard *locationCard() const { return m_location; }
    CusButton *preciseButton() const { return m_preciseButton; }
    KitText *preciseNote() const { return m_preciseNote; }
    VornaPillSwitch *defaultSwitch() const { return m_defaultSwitch; }
    CusFilterChip *chip(int index) const { return m_chips.value(index); }
    CusTextForm *streetField() const { return m_street; }
    CusTextForm *buildingField() const { return m_building; }
    CusTextForm *floorField() const { return m_floor; }
    CusTextForm *detailsField() const { return m_details; }
    BuildingPhotoTile *photoTile() const { return m_photoTile; }
    CusButton *saveButton() const { return m_save; }

    // The coordinates as the summary shows them: five decimals, or as typed.
    static QString shortCoordinate(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildBody();
    void loadEmpty();
    void loadFromMap(const nlohmann::ordered_json &map);
    void loadFromCubit();
    std::optional<std::pair<double, double>> position() const;
    void showPosition();
    void showPrecise();
    void showLabel();
    void showPhoto();
    void showSave();
    void setPosition(double latitude, double longitude, const QString &place);

    QCoro::Task<void> openMap();
    QCoro::Task<void> usePreciseLocation();
    QCoro::Task<void> pickBuildingPhoto();
    QCoro::Task<void> removeBuildingPhoto(QString id);
    QCoro::Task<void> saveToStorage();
    void showError(const QString &text);
    void readTexts();

    AddressCubit &m_current;
    SavedAddressesCubit &m_saved;
    AddressPhotoUpload m_uploadPhoto;
    SavedAddressesRepository m_repository;
    Mode m_mode = Mode::currentAddress;
    QString m_latitude;
    QString m_longitude;
    QString m_place;
    std::optional<QString> m_id;
    QString m_label = QStringLiteral("home");
    bool m_default = true;
    std::optional<QString> m_photoUrl;
    std::optional<PickedPicture> m_picked;
    PreciseStatus m_precise = PreciseStatus::idle;
    bool m_saving = false;
    bool m_photoBusy = false;

    VornaAppBar *m_appBar;
    AddressLocationCard *m_location = nullptr;
    CusButton *m_preciseButton = nullptr;
    KitText *m_preciseNote = nullptr;
    KitText *m_defaultTitle = nullptr;
    KitText *m_defaultHint = nullptr;
    VornaPillSwitch *m_defaultSwitch = nullptr;
    SectionLabel *m_labelHeading = nullptr;
    QList<CusFilterChip *> m_chips;
    SectionLabel *m_streetLabel = nullptr;
    SectionLabel *m_buildingLabel = nullptr;
    SectionLabel *m_floorLabel = nullptr;
    CusTextForm *m_street = nullptr;
    CusTextForm *m_building = nullptr;
    CusTextForm *m_floor = nullptr;
    CusTextForm *m_details = nullptr;
    KitText *m_photoTitle = nullptr;
    KitText *m_photoHint = nullptr;
    BuildingPhotoTile *m_photoTile = nullptr;
    CusButton *m_save = nullptr;
};

}  // namespace vorna
