/*
 * Shows one claim with its banners, steps, documents and appeal button, and runs the flows that
 * add to it. Each cubit state goes through show(), which sets loading or error, or has
 * showTracker() rebuild the column from the loaded claim. The add-document and appeal flows are
 * coroutines that go from a sheet, through the capture page for a document, to a cubit write and a
 * snack. They leave the column alone, because a successful write makes the cubit load again.
 */
#include "claim_tracker_page.h"

#include "claim_appeal_sheet.h"
#include "claim_tracker_cubit.h"
#include "widgets/claim_banner.h"
#include "widgets/claim_document_row.h"
#include "widgets/claim_step_row.h"

#include "features/insurance/api/claim_amount_text.h"
#include "features/insurance/api/claim_consent_sheet.h"
#include "features/insurance/api/claim_doc_type.h"
#include "features/insurance/api/claim_key_value.h"
#include "features/insurance_capture/api/insurance_capture_routes.h"
#include "features/insurance_capture/api/insurance_document_capture_args.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/vorna_haptics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The decision banners of a claim, in the order they show.
QList<ClaimBanner *> trackerBanners(const ClaimSummaryModel &claim)
{
    // The tests are independent, so banners can add up: a rejected claim with an appeal filed
    // shows the rejection first and the appeal note after it.
    QList<ClaimBanner *> banners;
    if (claim.isDisputed())
        banners << new ClaimBanner({.tone = ClaimBanner::Tone::accent,
                                    .icon = {QStringLiteral("info")},
                                    .bodyKey = &l10n::claimDisputedBanner});
    if (claim.isRejected())
        banners << new ClaimBanner({.tone = ClaimBanner::Tone::danger,
                                    .icon = {QStringLiteral("error")},
                                    .title = &l10n::claimRejectedTitle,
                                    .body = claim.decisionReason});
    if (claim.isApproved()) {
        TextKey title = &l10n::claimApprovedTitle;
        // The paid title needs both the paid state and an amount. A paid claim without an amount
        // keeps the approved title, though its icon is already the check circle.
        if (claim.isPaid() && claim.paidAmount) {
            // The amount is copied because the title function can run after the claim it came from
            // has been replaced.
            const qint64 paid = *claim.paidAmount;
            title = [paid](const QWidget *c) -> QString {
                return l10n::claimPaidTitle(c, npr(c, double(paid)));
            };
        }
        banners << new ClaimBanner(
            {.tone = ClaimBanner::Tone::success,
             .icon = {claim.isPaid() ? QStringLiteral("check_circle") : QStringLiteral("verified")},
             .title = title,
             .body = claim.decisionReason});
    }
    if (claim.appealFiledAt)
        banners << new ClaimBanner({.tone = ClaimBanner::Tone::accent,
                                    .icon = {QStringLiteral("gavel")},
                                    .bodyKey = &l10n::claimAppealedNote});
    return banners;
}

QWidget *trackerSummary(const ClaimSummaryModel &claim)
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    card->boxLayout()->setSpacing(Spacing::s8);
    card->addWidget(new ClaimKeyValue({.label = &l10n::claimNumberLbl, .value = claim.claimNumber}));
    // Copied for the lambda below, which must not hold a reference to the claim.
    const qint64 amount = claim.amountClaimed;
    card->addWidget(new KitText(
        {.key = &l10n::claimAmountClaimed,
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    card->addWidget(new KitText(
        {.key = [amount](const QWidget *c) { return claimAmountText(c, amount); },
         .style = TextLook{TextStyleName::xlSemibold, ColorRole::primaryOnSurface}}));
    return card;
}

}  // namespace

ClaimTrackerPage::ClaimTrackerPage(std::unique_ptr<ClaimTrackerCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_body(new QWidget)
    , m_column(new QVBoxLayout(m_body))
{
    m_column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    m_column->setSpacing(Spacing::s12);
    // The stretch is the column's one permanent item. It keeps the content at the top, and
    // showTracker() inserts before it and clears down to it.
    m_column->addStretch(1);
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { load(); },
                                 .child = VornaScaffold::scrollingBody(m_body),
                                 .onRefresh = [this] { return refresh(); }});
    // Coming online loads the claim again, whatever is on show.
    m_connectivity = new ConnectivityWrapper(m_state, [this](bool online) {
        if (online)
            load();
    });
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::claimTrackerTitle)), .body = m_connectivity},
        this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // The order matters: listen first, draw the current state, then load, so that the states of
    // the load find a listener.
    m_subscription = m_cubit->listen([this](const ClaimTrackerState &state) { show(state); });
    show(m_cubit->state());
    load();
}

ClaimTrackerPage::~ClaimTrackerPage()
{
    // The listener captures this page, so it is dropped before the cubit closes and no late state
    // reaches widgets being destroyed.
    m_subscription = {};
    m_cubit->close();
}

void ClaimTrackerPage::load()
{
    launch(m_cubit->load());
}

QCoro::Task<void> ClaimTrackerPage::refresh()
{
    const Owner owner(this);
    // Unlike load(), this waits for the end, so the caller of onRefresh can tell when the refresh
    // is over.
    co_await owner.call(m_cubit->load());
}

void ClaimTrackerPage::show(const ClaimTrackerState &state)
{
    // An error returns before the column is touched, so a claim drawn earlier stays built
    // underneath.
    if (const auto *error = state.as<ClaimTrackerError>()) {
        m_state->setLoading(false);
        m_state->setError(messageCode(error->code, this));
        return;
    }
    m_state->setError(std::nullopt);
    const auto *loaded = state.as<ClaimTrackerLoaded>();
    // Any state other than an error or a loaded claim counts as loading, including the initial
    // one.
    m_state->setLoading(!loaded);
    if (loaded)
        showTracker(loaded->tracker);
}

void ClaimTrackerPage::showTracker(const ClaimTrackerModel &tracker)
{
    // Takes items from the front until only the stretch is left: with 6 widgets and the stretch,
    // it runs 6 times. A layout item does not own its widget, so both are deleted.
    while (m_column->count() > 1) {
        QLayoutItem *item = m_column->takeAt(0);
        delete item->widget();
        delete item;
    }
    // The old button was deleted with the column, so the pointer must not outlive it when this
    // claim has no appeal button.
    m_appeal = nullptr;
    const ClaimSummaryModel &claim = tracker.claim;
    int at = 0;
    m_column->insertWidget(at++, trackerSummary(claim));
    for (ClaimBanner *banner : trackerBanners(claim)) {
        // A banner with neither title nor body is never inserted and so gets no parent to delete
        // it; it is deleted here and takes no place in the column.
        if (!banner->titleText() && !banner->bodyText()) {
            delete banner;
            continue;
        }
        m_column->insertWidget(at++, banner);
    }
    auto *steps = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    steps->boxLayout()->setSpacing(0);
    // The second argument marks the last step: with 4 steps, only index 3 gives 3 + 1 == 4.
    for (std::size_t index = 0; index < tracker.steps.size(); ++index)
        steps->addWidget(new ClaimStepRow(tracker.steps[index], index + 1 == tracker.steps.size()));
    steps->setAccessibleName(l10n::claimTrackerTitle(this));
    m_column->insertWidget(at++, steps);
    m_column->insertWidget(at++, new SectionLabel(TextKey(&l10n::claimProofTitle)));
    // Once an appeal is filed, documents added from this page are sent as evidence for it.
    const bool forAppeal = claim.appealFiledAt.has_value();
    auto *documents = new VornaCard(VornaCard::Direction::column, Spacing::s12);
    documents->boxLayout()->setSpacing(0);
    for (const ClaimChecklistRow &row : tracker.checklist.rows) {
        // The key is captured by value, since the row belongs to a tracker that the next load
        // replaces.
        const QString key = ClaimDocType::ofKey(row.docType).key();
        documents->addWidget(new ClaimDocumentRow(
            row, [this, key, forAppeal] { launch(addDocument(key, forAppeal)); }));
    }
    // The card joins the column only when it has rows; otherwise nothing would own it, so it is
    // deleted.
    if (!tracker.checklist.rows.empty())
        m_column->insertWidget(at++, documents);
    else
        delete documents;
    // An allowed appeal comes first and gives a working button, even if one was filed before.
    // Otherwise a filed appeal gives a disabled button as a record, and a claim with neither gets
    // none.
    if (tracker.appealAllowed) {
        m_appeal = new CusButton(
            {.labelKey = &l10n::claimFileAppeal, .onPressed = [this] { launch(fileAppeal()); }});
    } else if (claim.appealFiledAt) {
        m_appeal = new CusButton({.labelKey = &l10n::claimAppealFiled, .disabled = true});
    }
    if (m_appeal)
        m_column->insertWidget(at++, m_appeal);
    auto *help = new QWidget;
    auto *helpRow = new QHBoxLayout(help);
    helpRow->setContentsMargins(0, 0, 0, 0);
    helpRow->addStretch(1);
    helpRow->addWidget(
        new VornaTextButton(TextKey(&l10n::claimNeedHelp), [this] { launch(openSupport()); }));
    helpRow->addStretch(1);
    m_column->insertWidget(at++, help);
}

QCoro::Task<void> ClaimTrackerPage::addDocument(QString docTypeKey, bool forAppeal)
{
    const Owner owner(this);
    const ClaimDocType &type = ClaimDocType::ofKey(docTypeKey);
    // Read once and copied, so the consent sheet and the capture page name the document alike.
    const QString label = type.label(this);
    const VornaSheetOptions options{.backgroundColor = ColorRole::transparent,
                                    .isScrollControlled = true};
    const VornaSheetBuilder consent = [label](VornaSheet &) { return new ClaimConsentSheet(label); };
    // Consent comes before the capture: after a refusal or a closed sheet no document is taken and
    // nothing is sent.
    const std::optional<bool> agreed = co_await owner.call(showVornaSheet<bool>(this, consent, options));
    if (!agreed || !*agreed)
        co_return;
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    const InsuranceDocumentCaptureArgs capture{.docType = type.key(), .title = label};
    const std::optional<QString> documentId =
        co_await owner.call(navigator->push(kInsuranceDocumentCaptureRoute, capture));
    // Leaving the capture page without a document, or with an empty id, ends the flow silently.
    if (!documentId || documentId->isEmpty())
        co_return;
    const ClaimWriteOutcome outcome =
        co_await owner.call(m_cubit->addEvidence(type.key(), *documentId, forAppeal));
    // Another write on this claim is running, so nothing was sent and there is nothing to report.
    if (outcome.busy)
        co_return;
    if (outcome.written)
        showSnack(this, l10n::claimEvidenceAdded(this), SnackType::success);
    else
        showSnack(this, messageCode(outcome.code, this), SnackType::error);
}

QCoro::Task<void> ClaimTrackerPage::fileAppeal()
{
    const Owner owner(this);
    const VornaSheetOptions options{.backgroundColor = ColorRole::transparent,
                                    .isScrollControlled = true,
                                    .showDragHandle = true};
    const VornaSheetBuilder body = [](VornaSheet &) { return new ClaimAppealSheet; };
    // No value means the sheet was closed without submitting. An empty note has a value and is
    // filed.
    const std::optional<QString> note = co_await owner.call(showVornaSheet<QString>(this, body, options));
    if (!note)
        co_return;
    const ClaimWriteOutcome outcome = co_await owner.call(m_cubit->appeal(*note));
    if (outcome.busy)
        co_return;
    if (outcome.written) {
        launch(VornaHaptics::confirmSequence());
        showSnack(this, l10n::claimAppealSubmitted(this), SnackType::success);
    } else {
        launch(VornaHaptics::refuseSequence());
        showSnack(this, messageCode(outcome.code, this), SnackType::error);
    }
}

QCoro::Task<void> ClaimTrackerPage::openSupport()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(kSupportRoute));
}

bool ClaimTrackerPage::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The column is rebuilt from the state the cubit already holds, so a new appearance needs no
    // request to the platform.
    if (event->type() == appearanceChangeEvent())
        show(m_cubit->state());
    return handled;
}

}  // namespace vorna
