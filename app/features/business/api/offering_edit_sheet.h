#pragma once

#include "features/business/api/dealer_profile_model.h"

#include "core/widget/sheets/vorna_sheet_body.h"

namespace vorna {

class CusAdaptiveSwitch;
class CusButton;
class CusTextForm;
class KitText;

// The dealer's offering in a sheet: the two selling switches and six amounts, checked when
// OK is pressed. It sends nothing: OK closes the sheet with a profile that carries the
// edited offering (identity and the accepting flag copied, no logo, no readiness, the notice
// off, status "active").
class OfferingEditSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit OfferingEditSheet(DealerProfileModel profile, QWidget *parent = nullptr);

    CusAdaptiveSwitch *fullSwitch() const { return m_fullSwitch; }
    CusAdaptiveSwitch *halfSwitch() const { return m_halfSwitch; }
    CusTextForm *newCylinderField() const { return m_newCylinder; }
    CusTextForm *refillField() const { return m_refill; }
    CusTextForm *nocLimitField() const { return m_nocLimit; }
    // Shown only while half cylinders are sold.
    CusTextForm *halfCylinderField() const { return m_halfCylinder; }
    CusTextForm *discountField() const { return m_discount; }
    CusTextForm *deliveryField() const { return m_delivery; }
    CusButton *okButton() const { return m_ok; }

    // The model OK closes with, or none while a shown field has an error.
    std::optional<DealerProfileModel> submit();

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();
    void setSellsHalf(bool sellsHalf);
    std::optional<QString> refillError(const QString &text) const;

    DealerProfileModel m_profile;
    bool m_sellsFull;
    bool m_sellsHalf;
    KitText *m_title;
    KitText *m_fullLabel;
    KitText *m_halfLabel;
    CusAdaptiveSwitch *m_fullSwitch;
    CusAdaptiveSwitch *m_halfSwitch;
    CusTextForm *m_newCylinder;
    CusTextForm *m_refill;
    CusTextForm *m_nocLimit;
    KitText *m_nocHelp;
    CusTextForm *m_halfCylinder;
    CusTextForm *m_discount;
    CusTextForm *m_delivery;
    CusButton *m_ok;
};

}  // namespace vorna
