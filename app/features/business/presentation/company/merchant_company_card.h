#pragma once

#include "features/business/api/dealer_profile_repository.h"

#include "core/bloc/write_intent.h"
#include "core/frame/save_status_bar.h"
#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <array>
#include <optional>

class QGridLayout;

namespace vorna {

class CusAdaptiveSwitch;
class CusButton;
class CusTextForm;
class IgnitingFlame;
class KitPressable;
class ReadStateView;
class VornaSheet;

// What the logo tile offers: a picture from the files ("Change" once there is a logo), and
// its removal while there is one. It closes with the action chosen.
class CompanyLogoSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    enum class Action { gallery, remove };

    CompanyLogoSheet(bool hasLogo, VornaSheet &sheet);
};

// The editor of the dealer's company details and logo. The fields are read-only until the
// edit switch is on; they are checked when "Update Company Info" is pressed and sent as
// typed. Nothing can be edited before the profile has loaded: a failed load shows the error
// with Retry, so a save never sends empty fields over what the dealer has. A picked logo is
// decoded as a picture, fitted in 1600 × 1600 and sent as a JPEG of quality 85.
class MerchantCompanyCard final : public QWidget
{
    Q_OBJECT

public:
    enum Field { name, description, phone, email, website, address, rules, fieldCount };
    static constexpr int kLogoMaxSide = 1600;
    static constexpr int kLogoQuality = 85;

    MerchantCompanyCard(QString dealerId, QWidget *parent = nullptr);

    bool loading() const { return m_loading; }
    bool loaded() const { return m_profile.has_value(); }
    bool editing() const { return m_editing; }
    bool logoBusy() const { return m_logoBusy; }
    const std::optional<QString> &logoUrl() const { return m_logoUrl; }
    SaveStatus saveStatus() const { return m_saveStatus; }
    CusTextForm *field(Field which) const { return m_fields[which]; }
    CusAdaptiveSwitch *editSwitch() const { return m_switch; }
    CusButton *saveButton() const { return m_save; }
    KitPressable *logoTile() const { return m_logoTile; }
    ReadStateView *readState() const { return m_readState; }

    QCoro::Task<void> load();
    void setEditing(bool editing);
    QCoro::Task<void> save();
    QCoro::Task<void> pickLogo();

private:
    void fill(const DealerProfileModel &profile);
    void sync();
    void showLogo();
    QCoro::Task<void> removeLogo();
    QCoro::Task<void> uploadLogo(QString path);

    const QString m_dealerId;
    DealerProfileRepository m_repository;
    bool m_loading = true;
    std::optional<DealerProfileModel> m_profile;
    std::optional<QString> m_loadError;
    bool m_editing = false;
    bool m_logoBusy = false;
    bool m_saving = false;
    std::optional<QString> m_logoUrl;
    SaveStatus m_saveStatus = SaveStatus::idle;
    std::array<CusTextForm *, fieldCount> m_fields{};
    WriteIntent m_saveIntent;
    WriteIntent m_logoIntent;
    CusAdaptiveSwitch *m_switch;
    KitPressable *m_logoTile;
    QGridLayout *m_logoBox;
    QWidget *m_logoContent = nullptr;
    IgnitingFlame *m_logoFlame;
    QWidget *m_logoBadge;
    CusButton *m_save;
    SaveStatusBar *m_status;
    ReadStateView *m_readState;
};

}  // namespace vorna
