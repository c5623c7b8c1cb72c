#pragma once

#include "features/partnership/api/partnership_lead.h"
#include "features/setting/api/address_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

namespace vorna {

class CusButton;
class CusTextForm;
class KitText;
class PartnerContactCard;
class PartnerWithVornaCubit;
class SectionLabel;
struct PartnerWithVornaState;

// The partner request form: the shop's pin, its name and a note, sent through the page's
// holder. Given a lead it edits that one (no introduction, "Save changes" and "Cancel").
class PartnerForm final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::optional<PartnershipLead> lead{};
        // The current delivery address: the pin when the lead has none.
        AddressState currentAddress{};
        QString accountPhone{};
    };

    PartnerForm(Args args, PartnerWithVornaCubit &cubit, QWidget *parent = nullptr);

    bool isEditing() const { return m_args.lead.has_value(); }
    bool hasPin() const { return m_lat.has_value() && m_lng.has_value(); }
    const QString &pinLabel() const { return m_pinLabel; }
    // The pin's label, else the text asking for one.
    QString locationText() const;
    bool showsIntro() const;
    bool showsDemandBanner() const;
    QString demandText() const;
    bool showsMissingLocation() const;
    QString errorText() const;
    CusTextForm *shopNameField() const { return m_shopName; }
    CusTextForm *noteField() const { return m_note; }
    CusButton *locationButton() const { return m_locationButton; }
    CusButton *submitButton() const { return m_submit; }
    CusButton *cancelButton() const { return m_cancel; }
    PartnerContactCard *contactCard() const { return m_contact; }

    // The label is the given text, or the two coordinates with 5 decimals when it is empty.
    void setPin(const QString &label, double lat, double lng);

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();
    void follow(const PartnerWithVornaState &state);
    void submit();
    QCoro::Task<void> runSubmit();
    QCoro::Task<void> changeLocation();

    Args m_args;
    PartnerWithVornaCubit &m_cubit;
    QString m_pinLabel;
    std::optional<double> m_lat;
    std::optional<double> m_lng;
    bool m_missingLocation = false;
    QWidget *m_intro = nullptr;
    KitText *m_introTitle = nullptr;
    KitText *m_introBody = nullptr;
    QWidget *m_demand;
    KitText *m_demandText;
    SectionLabel *m_shopLocationCaption;
    KitText *m_location;
    CusButton *m_locationButton;
    KitText *m_notAtShopHint;
    KitText *m_missingText;
    SectionLabel *m_shopNameCaption;
    CusTextForm *m_shopName;
    SectionLabel *m_noteCaption;
    CusTextForm *m_note;
    PartnerContactCard *m_contact;
    KitText *m_error;
    CusButton *m_submit;
    CusButton *m_cancel = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
