/*
 * Builds a form over its own copy of a dealer profile and turns the switches and texts into a new
 * profile when OK is pressed. The switch callbacks write m_sellsFull and m_sellsHalf, which the
 * result is read from, while the amounts stay as text in their fields until submit() validates and
 * parses them. The half-cylinder flag also decides whether its price field is shown and checked.
 * Labels are not set while the widgets are made: readTexts() fills them, and runs again on a
 * language or parent change.
 */
#include "offering_edit_sheet.h"

#include "features/business/domain/offering_amount.h"

#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Any amount of 0 or more.
std::optional<QString> offeringAmountError(const QWidget *context, const QString &text)
{
    // The same parser as in submit(), so a text that passes here also has a value there.
    if (parseOfferingAmount(text))
        return std::nullopt;
    return l10n::invalidNumber(context);
}

CusTextForm *offeringField(const QString &text, CusTextForm::Validator validator)
{
    auto *field = new CusTextForm({.keyboardType = KeyboardType::number,
                                   .validator = std::move(validator),
                                   .textColor = ColorRole::textPrimary});
    field->setText(text);
    return field;
}

// The label and the switch arrive without a parent and become children of the row, because a
// layout installed on a widget reparents what is added to it. The stretch of 1 gives the label the
// spare width and keeps the switch at the far end.
QWidget *switchRow(KitText *label, CusAdaptiveSwitch *toggle)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(label, 1, Qt::AlignVCenter);
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace

// The initializers rely on the order in which the header declares the members: m_profile is filled
// first, the two flags are read from it, and the switches and fields are made from those. They
// read m_profile and not the parameter, which has been moved from by then. Moving m_profile below
// the others in the header would make them read an object not yet constructed.
OfferingEditSheet::OfferingEditSheet(DealerProfileModel profile, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_profile(std::move(profile))
    , m_sellsFull(m_profile.sellsFullCylinder)
    , m_sellsHalf(m_profile.sellsHalfCylinder)
    , m_title(new KitText({.style = [](const VornaTheme &t) { return lgSemibold(t.textPrimary); }}))
    , m_fullLabel(new KitText({.style = [](const VornaTheme &t) { return mdRegular(t.textPrimary); }}))
    , m_halfLabel(new KitText({.style = [](const VornaTheme &t) { return mdRegular(t.textPrimary); }}))
    , m_fullSwitch(new CusAdaptiveSwitch(m_sellsFull, [this](bool value) {
        // Keeps the flag that submit() copies and the value the switch shows in step.
        m_sellsFull = value;
        m_fullSwitch->setValue(value);
    }))
    , m_halfSwitch(new CusAdaptiveSwitch(m_sellsHalf, [this](bool value) { setSellsHalf(value); }))
    , m_newCylinder(offeringField(offeringAmountText(m_profile.newCylinderPrice),
                                  [this](const QString &text) { return offeringAmountError(this, text); }))
    , m_refill(offeringField(offeringAmountText(m_profile.refillPrice),
                             [this](const QString &text) { return refillError(text); }))
    , m_nocLimit(offeringField(
          m_profile.nocPriceLimit > 0 ? offeringAmountText(m_profile.nocPriceLimit) : QString(),
          [this](const QString &text) -> std::optional<QString> {
              // A limit of 0 means no limit: a stored 0 opens as an empty field, and a blank field
              // passes here without reaching the parser.
              if (text.trimmed().isEmpty())
                  return std::nullopt;
              return offeringAmountError(this, text);
          }))
    , m_nocHelp(new KitText({.style = [](const VornaTheme &t) { return xsRegular(t.textSecondary); },
                             .maxLines = 3}))
    , m_halfCylinder(offeringField(offeringAmountText(m_profile.halfCylinderPrice),
                                   [this](const QString &text) { return offeringAmountError(this, text); }))
    , m_discount(offeringField(offeringAmountText(m_profile.refillDiscount),
                               [this](const QString &text) { return offeringAmountError(this, text); }))
    , m_delivery(offeringField(offeringAmountText(m_profile.deliveryCharge),
                               [this](const QString &text) { return offeringAmountError(this, text); }))
    , m_ok(new CusButton({.onPressed = [this] {
        // A failed check leaves the sheet open with the typed texts in place.
        if (std::optional<DealerProfileModel> edited = submit())
            VornaSheet::pop(this, *edited);
    }}))
{
    QVBoxLayout *form = column();
    form->addWidget(m_title);
    form->addWidget(switchRow(m_fullLabel, m_fullSwitch));
    form->addWidget(switchRow(m_halfLabel, m_halfSwitch));
    form->addWidget(m_newCylinder);
    form->addWidget(m_refill);
    form->addWidget(m_nocLimit);
    form->addWidget(m_nocHelp);
    form->addWidget(m_halfCylinder);
    form->addWidget(m_discount);
    form->addWidget(m_delivery);
    actions()->addWidget(m_ok);
    // Matches the stored flag at the start; later changes go through setSellsHalf().
    m_halfCylinder->setVisible(m_sellsHalf);
    // Fills the texts at once if localizations can be reached from here already; if not, the call
    // does nothing and changeEvent() repeats it later.
    readTexts();
}

// Called by the half switch. The flag and the field's visibility must change together, since
// submit() checks the half price only while the flag is on: a hidden field that was still checked
// could block OK with no error in sight. Hiding does not clear the text, so it is there again when
// the switch goes back on.
void OfferingEditSheet::setSellsHalf(bool sellsHalf)
{
    m_sellsHalf = sellsHalf;
    m_halfSwitch->setValue(sellsHalf);
    m_halfCylinder->setVisible(sellsHalf);
}

// The price must parse and, when a limit is set, must not be above it. With a limit of 500, a
// price of 500 passes and 501 gets the limit error.
std::optional<QString> OfferingEditSheet::refillError(const QString &text) const
{
    const std::optional<double> refill = parseOfferingAmount(text);
    if (!refill)
        return l10n::invalidNumber(this);
    // Read from the field and not from m_profile, so the check follows a limit typed in the same
    // sheet. A limit that does not parse counts as 0 and turns this check off; if it is not blank,
    // its own validator rejects it, so submit() still fails.
    const double limit = parseOfferingAmount(m_nocLimit->text()).value_or(0);
    if (limit > 0 && *refill > limit)
        return l10n::refillPriceAboveNocLimit(this);
    return std::nullopt;
}

// Checks the fields, then fills a fresh model instead of copying m_profile, so a profile field
// that is not assigned below leaves with its default. A field added to the model needs a line here
// if the sheet must carry it over.
std::optional<DealerProfileModel> OfferingEditSheet::submit()
{
    bool valid = true;
    // validate() stands left of && so that it runs for each field even after one has failed. The
    // other way round, the first failure would keep the later fields from being checked.
    for (CusTextForm *field : {m_newCylinder, m_refill, m_nocLimit, m_discount, m_delivery})
        valid = field->validate() && valid;
    if (m_sellsHalf)
        valid = m_halfCylinder->validate() && valid;
    if (!valid)
        return std::nullopt;
    DealerProfileModel edited;
    edited.id = m_profile.id;
    edited.displayName = m_profile.displayName;
    edited.description = m_profile.description;
    edited.contactPhone = m_profile.contactPhone;
    edited.email = m_profile.email;
    edited.website = m_profile.website;
    edited.addressText = m_profile.addressText;
    edited.inHouseRules = m_profile.inHouseRules;
    edited.sellsFullCylinder = m_sellsFull;
    edited.sellsHalfCylinder = m_sellsHalf;
    edited.newCylinderPrice = parseOfferingAmount(m_newCylinder->text()).value_or(0);
    edited.refillPrice = parseOfferingAmount(m_refill->text()).value_or(0);
    // A blank limit has passed validation; whatever the parser does not read is stored as 0, no
    // limit.
    edited.nocPriceLimit = parseOfferingAmount(m_nocLimit->text()).value_or(0);
    // A hidden half-cylinder text that does not read keeps the stored price.
    edited.halfCylinderPrice =
        parseOfferingAmount(m_halfCylinder->text()).value_or(m_profile.halfCylinderPrice);
    edited.refillDiscount = parseOfferingAmount(m_discount->text()).value_or(0);
    edited.deliveryCharge = parseOfferingAmount(m_delivery->text()).value_or(0);
    edited.acceptingOrders = m_profile.acceptingOrders;
    return edited;
}

void OfferingEditSheet::readTexts()
{
    // The lookup starts from this widget, so it can find nothing until the sheet has its place in
    // the widget tree.
    if (!AppLocalizations::of(this))
        return;
    m_title->setText(l10n::yourPricesTitle(this));
    m_fullLabel->setText(l10n::areYouSellingFullCylinder(this));
    m_halfLabel->setText(l10n::areYouSellingHalfCylinder(this));
    // The question is drawn by a separate label widget, so the switch needs it as its own
    // accessible name for screen readers.
    m_fullSwitch->setAccessibleName(l10n::areYouSellingFullCylinder(this));
    m_halfSwitch->setAccessibleName(l10n::areYouSellingHalfCylinder(this));
    m_newCylinder->setLabel(l10n::cylinderPriceByBusiness(this));
    m_refill->setLabel(l10n::gas(this));
    m_nocLimit->setLabel(l10n::nocPriceLimitLabel(this));
    m_nocHelp->setText(l10n::nocPriceLimitHelp(this));
    m_halfCylinder->setLabel(l10n::halfCylinderPriceByBusiness(this));
    m_discount->setLabel(l10n::discountOnGas(this));
    m_delivery->setLabel(l10n::deliveryCharge(this));
    // setArgs() takes the whole set, so the current one is copied and only its label replaced; a
    // new set would lose the onPressed handler.
    CusButton::Args ok = m_ok->args();
    ok.label = l10n::ok(this);
    m_ok->setArgs(std::move(ok));
}

// ParentChange counts as well as LanguageChange because a new parent can bring the localizations
// into reach for the first time. The event then goes on to the base class in either case.
void OfferingEditSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        readTexts();
    VornaSheetBody::changeEvent(event);
}

}  // namespace vorna
