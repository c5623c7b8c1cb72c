/*
 * Builds the last form of the filing flow and submits the claim from it. The incident type, its
 * date and the supplier answer are written to the shared draft as soon as they change, while the
 * amount, description and supplier name stay in their fields until submit() reads them. submit()
 * checks the amount, hands the claim and a copy of the draft's evidence to the submitter, then
 * either shows the failure and frees the button or closes the filing pages with the new claim's
 * id. The policy card and the two supplier choices exist only when the draft has a policy.
 */
#include "claim_distributor_page.h"

#include "claim_submit_cubit.h"
#include "supplier_choice.h"

#include "features/insurance/api/claim_draft.h"
#include "features/insurance/api/claim_key_value.h"
#include "features/insurance/api/claim_labels.h"
#include "features/insurance/domain/claim_amount.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/flow_row.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/clock.h"
#include "core/utils/date_utils.h"
#include "core/utils/vorna_haptics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/picker_sheets.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QTimeZone>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Earliest day the date picker offers, counted in days back from today.
constexpr int kIncidentDaysBack = 730;

// Gives a dash when there is no instant, so a policy without a start date still gets a filled
// line.
QString distributorDay(const std::optional<QDateTime> &instant)
{
    return instant ? formatInKathmandu(*instant, QStringLiteral("yMMMd")) : QStringLiteral("-");
}

}  // namespace

ClaimDistributorPage::ClaimDistributorPage(SharedClaimDraft draft, ClaimSubmitCubit &submitter,
                                           QWidget *parent)
    : QWidget(parent)
    , m_draft(std::move(draft))
    , m_submitter(submitter)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);
    column->addWidget(incidentCard());
    column->addWidget(new KitText({.key = &l10n::claimDistSub,
                                   .style = TextLook{TextStyleName::smRegular,
                                                     ColorRole::textSecondary}}));
    // Without a policy there is no merchant to confirm: m_yes and m_no stay null and the supplier
    // field is the only question.
    if (m_draft->policy) {
        column->addWidget(policyCard());
        m_yes = new SupplierChoice(&l10n::claimConfirmYes, m_draft->confirmedSupplier,
                                   [this] { setSupplierConfirmed(true); });
        m_no = new SupplierChoice(&l10n::claimConfirmNo, !m_draft->confirmedSupplier,
                                  [this] { setSupplierConfirmed(false); });
        column->addWidget(m_yes);
        column->addWidget(m_no);
    }
    m_supplier = new CusTextForm({.textColor = ColorRole::textPrimary});
    followLanguage(m_supplier, [field = m_supplier] {
        field->setLabel(l10n::claimOtherSupplierHint(field));
        field->setHint(l10n::claimOtherSupplierHint(field));
    });
    column->addWidget(m_supplier);
    column->addStretch(1);
    // Runs only once the choices and the supplier field exist, because it sets all of them. It
    // writes the draft's own value back, so here it only brings the field's visibility in line
    // with the answer.
    setSupplierConfirmed(m_draft->confirmedSupplier);

    auto *footer = new QWidget;
    auto *footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s16, Spacing::s16);
    m_submit = new CusButton(
        {.labelKey = &l10n::submitClaimBtn, .onPressed = [this] { launch(submit()); }});
    footerLayout->addWidget(m_submit);
    auto *frame = new VornaScaffold({.appBar = new VornaAppBar(TextKey(&l10n::claimDistTitle)),
                                     .body = VornaScaffold::scrollingBody(content),
                                     .bottomBar = footer},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

// Fills the chip, date, amount and description members as it builds the card, so it has to run
// before anything that uses them, such as showDate() or submit().
QWidget *ClaimDistributorPage::incidentCard()
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    card->boxLayout()->setSpacing(Spacing::s12);
    card->addWidget(new KitText({.key = &l10n::claimIncidentTitle,
                                 .style = TextLook{TextStyleName::mdSemibold,
                                                   ColorRole::textPrimary}}));
    card->addWidget(new KitText({.key = &l10n::claimIncidentTypeLbl,
                                 .style = TextLook{TextStyleName::smRegular,
                                                   ColorRole::textSecondary}}));
    auto *chips = new FlowRow(Spacing::s8);
    for (const QString &key : claimIncidentTypes()) {
        // The label starts empty and is set by the language follower below. The callback ignores
        // the chip's new value, so tapping the chosen chip again keeps it chosen: one type is
        // always picked once a chip has been tapped.
        auto *chip = new CusFilterChip(QString(), key == m_draft->incidentType,
                                       [this, key](bool) { selectIncident(key); });
        followLanguage(chip, [chip, key] { chip->setLabel(claimIncidentLabel(chip, key)); });
        m_incidents << chip;
        chips->add(chip);
    }
    card->addWidget(chips);
    m_dateLine = new ClaimKeyValue({.label = &l10n::claimIncidentDateLbl});
    m_dateRow = new VornaInkWell({.onTap = [this] { launch(pickIncidentDate()); },
                                  .borderRadius = Radius::r8},
                                 m_dateLine);
    followLanguage(m_dateRow, [row = m_dateRow] {
        row->setAccessibleName(l10n::claimIncidentDateLbl(row));
    });
    card->addWidget(m_dateRow);
    // Needs m_dateLine, which was created just above, and shows the draft's current date before
    // the customer picks one.
    showDate();
    m_amount = new CusTextForm(
        {.keyboardType = KeyboardType::number,
         .onChanged = [this](const QString &) { m_amount->setMarkedInvalid(false); },
         .textColor = ColorRole::textPrimary});
    m_description = new CusTextForm(
        {.keyboardType = KeyboardType::multiline, .maxLines = 3, .textColor = ColorRole::textPrimary});
    // One follower, tied to the amount field, sets the texts of both fields.
    followLanguage(m_amount, [amount = m_amount, description = m_description] {
        amount->setLabel(l10n::claimAmountLbl(amount));
        amount->setHint(l10n::claimAmountLbl(amount));
        description->setLabel(l10n::claimDescriptionLbl(description));
        description->setHint(l10n::claimDescriptionLbl(description));
    });
    card->addWidget(m_amount);
    card->addWidget(m_description);
    return card;
}

QWidget *ClaimDistributorPage::policyCard()
{
    // The policy is dereferenced without a check, so call this only when the draft has one, as the
    // constructor does.
    const InsurancePolicyModel &policy = *m_draft->policy;
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    card->boxLayout()->setSpacing(Spacing::s8);
    auto *header = new QHBoxLayout;
    header->setSpacing(Spacing::s12);
    header->addWidget(new KitGlyph({QStringLiteral("storefront")}, 24, ColorRole::primaryOnSurface),
                      0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(Spacing::s2);
    names->addWidget(new KitText({.text = policy.dealerName,
                                  .style = TextLook{TextStyleName::mdSemibold,
                                                    ColorRole::textPrimary}}));
    names->addWidget(new KitText({.text = policy.orderNumber,
                                  .style = TextLook{TextStyleName::smRegular,
                                                    ColorRole::textSecondary}}));
    header->addLayout(names, 1);
    card->boxLayout()->addLayout(header);
    card->addWidget(new KitDivider);
    card->addWidget(new ClaimKeyValue(
        {.label = &l10n::claimDeliveredOn, .value = distributorDay(policy.validFrom)}));
    card->addWidget(new ClaimKeyValue({.label = &l10n::cylinder, .value = policy.brandName}));
    return card;
}

void ClaimDistributorPage::selectIncident(const QString &key)
{
    m_draft->incidentType = key;
    // Chips were added in the order of claimIncidentTypes(), so the same index names the same
    // type. Setting each chip from the comparison clears the earlier choice as well.
    const QStringList &keys = claimIncidentTypes();
    for (int index = 0; index < m_incidents.size(); ++index)
        m_incidents[index]->setValue(keys[index] == key);
}

void ClaimDistributorPage::setSupplierConfirmed(bool confirmed)
{
    m_draft->confirmedSupplier = confirmed;
    // The two choices are created together, so checking m_yes covers m_no too.
    if (m_yes) {
        m_yes->setSelected(confirmed);
        m_no->setSelected(!confirmed);
    }
    // The customer has to name a supplier when there is no policy, or when the policy's merchant
    // is not the one. Hiding the field does not clear its text.
    m_supplier->setVisible(!m_draft->policy || !confirmed);
}

// The incident's own calendar day on this computer, in the date pattern of the language.
void ClaimDistributorPage::showDate()
{
    const QDate day = m_draft->incidentAt.toLocalTime().date();
    // Noon in Kathmandu on the chosen day keeps that day when it is formatted for Kathmandu. The
    // stored instant could slip: midnight on the 5th on a computer at UTC+9 is 20:45 on the 4th in
    // Kathmandu, and the line would show the 4th.
    const QDateTime noon(day, QTime(12, 0), QTimeZone(QByteArrayLiteral("Asia/Kathmandu")));
    m_dateLine->valueText()->setText(distributorDay(noon));
}

void ClaimDistributorPage::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    // Starts from the button's present arguments, so its label and press handler survive and only
    // the busy and disabled flags change.
    CusButton::Args args = m_submit->args();
    args.busy = submitting;
    args.disabled = submitting;
    m_submit->setArgs(args);
}

QCoro::Task<void> ClaimDistributorPage::pickIncidentDate()
{
    // Covers the wait for the sheet, during which this page could be closed.
    const Owner owner(this);
    const QDate today = Clock::current().now().toLocalTime().date();
    const QDate initial = m_draft->incidentAt.toLocalTime().date();
    const std::optional<QDate> day = co_await owner.call(
        showDatePickerSheet(this, initial, today.addDays(-kIncidentDaysBack), today));
    // No day means that nothing was picked; the draft and the line keep the earlier date.
    if (!day)
        co_return;
    // Stored as local midnight, because showDate() and the picker's initial day both read it back
    // through local time.
    m_draft->incidentAt = QDateTime(*day, QTime(0, 0));
    showDate();
}

QCoro::Task<void> ClaimDistributorPage::submit()
{
    // Stops a second submission from starting while one is under way, whatever the button's own
    // state.
    if (m_submitting)
        co_return;
    const Owner owner(this);
    const std::optional<qint64> amount = parseClaimAmount(m_amount->text());
    // The amount is checked before the page turns busy, so this exit has nothing to undo. The
    // field is marked as well as the snack shown, and the mark stays until the text is edited.
    if (!amount) {
        m_amount->setMarkedInvalid(true);
        showSnack(this, l10n::claimAmountInvalid(this), SnackType::error);
        co_return;
    }
    setSubmitting(true);
    ClaimRepository::NewClaim claim{.incidentType = m_draft->incidentType,
                                    .incidentAt = m_draft->incidentAt,
                                    .amountClaimed = *amount,
                                    .description = m_description->text().trimmed(),
                                    .confirmedSupplier = m_draft->confirmedSupplier,
                                    .supplierNamedByCustomer = m_supplier->text().trimmed()};
    // The policy id is filled in only when the draft has a policy; otherwise the claim keeps its
    // default for it.
    if (m_draft->policy)
        claim.policyId = m_draft->policy->id;
    // A copy is handed over, so the draft still holds its documents if the claim is refused and
    // the customer tries again.
    std::vector<PendingEvidence> evidence = m_draft->pendingEvidence;
    const ClaimSubmitOutcome outcome =
        co_await owner.call(m_submitter.submit(std::move(claim), std::move(evidence)));
    if (outcome.busy)
        co_return;
    if (!outcome.written) {
        // The claim was not written, so the button is freed for another try; the fields and the
        // draft are left as they are.
        setSubmitting(false);
        launch(VornaHaptics::refuseSequence());
        showSnack(this, messageCode(outcome.code, this), SnackType::error);
        co_return;
    }
    launch(VornaHaptics::confirmSequence());
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    QString message = l10n::claimSubmitted(this);
    // The claim itself is written at this point, so documents that failed to attach only turn the
    // message into a warning with their number. With two missing, the success text is followed by
    // a sentence that counts 2.
    const SnackType type = outcome.missingDocuments > 0 ? SnackType::warning : SnackType::success;
    if (outcome.missingDocuments > 0)
        message += u' ' + l10n::claimEvidenceMissing(
                              this, formatNumberBasedOnLocale(this, outcome.missingDocuments));
    // All that needs this page as context, such as the translated message, is finished before the
    // first pop. After it the code uses only the navigator and local values.
    const QString claimId = outcome.claimId;
    navigator->pop();
    navigator->pop();
    // The last pop names the checklist route and carries the claim id, which is how the page that
    // opened the checklist learns of the new claim.
    navigator->pop(kClaimChecklistRoute, claimId);
    // The snack goes on the page now on top, since this one has been closed; if no page is left,
    // no message is shown.
    if (QWidget *below = navigator->currentPage())
        showSnack(below, message, type);
}

}  // namespace vorna
