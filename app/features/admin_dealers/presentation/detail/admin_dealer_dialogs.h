#pragma once

#include "features/admin/api/admin_brand_row.h"
#include "features/admin_dealers/api/admin_dealer_model.h"

#include "core/bloc/write_intent.h"
#include "core/widget/sheets/vorna_sheet_body.h"
#include "l10n/text_key.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <functional>
#include <optional>
#include <vector>

namespace vorna {

class CusAdaptiveSwitch;
class CusButton;
class CusTextForm;
class KitText;
class ReadStateView;

// A question for one phone number, as a modal sheet: its title, one focused field with an
// optional hint line and note, Cancel and Save. With ownerPhone, Save takes only a Nepal
// mobile number and answers with its ten digits; otherwise it answers with the text trimmed.
class DealerPhoneDialog final : public VornaSheetBody
{
    Q_OBJECT

public:
    struct Args
    {
        TextKey title{};
        TextKey label{};
        TextKey hint{};
        // In the alert colour under the field.
        TextKey note{};
        QString initial{};
        bool ownerPhone = false;
    };

    explicit DealerPhoneDialog(Args args, QWidget *parent = nullptr);

    CusTextForm *field() const { return m_field; }
    CusButton *saveButton() const { return m_save; }
    CusButton *cancelButton() const { return m_cancel; }
    // The answer Save gives now, or none while the field holds no number it takes.
    std::optional<QString> answer();

    // The answer, or none when the sheet was cancelled or dismissed.
    static QCoro::Task<std::optional<QString>> ask(QWidget *context, Args args);

private:
    Args m_args;
    CusTextForm *m_field;
    CusButton *m_cancel;
    CusButton *m_save;
};

// The shop address as a modal sheet: the text customers see, the street, ward, city and
// district, each trimmed on Save.
class DealerAddressDialog final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit DealerAddressDialog(AdminDealerAddress address, QWidget *parent = nullptr);

    CusTextForm *textField() const { return m_text; }
    CusTextForm *streetField() const { return m_street; }
    CusTextForm *wardField() const { return m_ward; }
    CusTextForm *cityField() const { return m_city; }
    CusTextForm *districtField() const { return m_district; }
    CusButton *saveButton() const { return m_save; }
    AdminDealerAddress answer() const;

    static QCoro::Task<std::optional<AdminDealerAddress>> ask(QWidget *context, AdminDealerAddress address);

private:
    AdminDealerAddress m_address;
    CusTextForm *m_text;
    CusTextForm *m_street;
    CusTextForm *m_ward;
    CusTextForm *m_city;
    CusTextForm *m_district;
    CusButton *m_cancel;
    CusButton *m_save;
};

// The brands a merchant sells, one switch per active brand of the catalogue, each saved at
// once through toggle; while one saves, every switch waits. Keeps its own copy of the set.
class DealerBrandsSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    using Toggle = std::function<QCoro::Task<WriteResult<bool>>(QString brandId, bool onSale)>;

    DealerBrandsSheet(QSet<QString> onSale, Toggle toggle, QWidget *parent = nullptr);

    const QSet<QString> &onSale() const { return m_onSale; }
    const std::vector<CusAdaptiveSwitch *> &switches() const { return m_switches; }
    ReadStateView *stateView() const { return m_view; }
    const std::optional<QString> &busyBrand() const { return m_busy; }

    QCoro::Task<void> loadBrands();
    QCoro::Task<void> toggle(QString brandId, bool onSale);

private:
    void showBrands();
    void syncSwitches();

    QSet<QString> m_onSale;
    Toggle m_toggle;
    std::optional<std::vector<AdminBrandRow>> m_brands;
    std::optional<QString> m_error;
    std::optional<QString> m_busy;
    ReadStateView *m_view;
    QWidget *m_rows;
    KitText *m_empty;
    std::vector<CusAdaptiveSwitch *> m_switches;
};

}  // namespace vorna
