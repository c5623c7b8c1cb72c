/*
 * Builds the review screen for one claim and runs its writes. Every state the cubit reports leads
 * to show(), which sets the loading and error views, then clears the body and the bottom bar and
 * builds both again from that state; no widget is patched in place. Button presses launch
 * coroutines that prompt where input is needed, hand the write to the cubit and pass its outcome
 * to report(), which only shows a snack. The page itself changes through the next state, so the
 * coroutines never touch the widgets they were started from.
 */
#include "admin_claim_detail_page.h"

#include "admin_claim_parts.h"
#include "evidence_preview.h"
#include "text_prompt_dialog.h"

#include "features/insurance/api/claim_amount_text.h"
#include "features/insurance/api/claim_chip.h"
#include "features/insurance/api/claim_doc_type.h"
#include "features/insurance/api/claim_glyph.h"
#include "features/insurance/api/claim_key_value.h"
#include "features/insurance/api/claim_labels.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/button_pair.h"
#include "core/frame/fit_row.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/kit_widget.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kClaimReviewButtonHeight = 52;
constexpr int kClaimReviewFlame = 24;
constexpr int kClaimReviewNoteIcon = 18;
constexpr int kClaimReviewDocIcon = 24;

// One set of words serves two uses: "approved" and "rejected" are sent as the decision on a claim,
// while "accepted" and "rejected" are sent and compared as the state of a document.
const QString kClaimReviewApproved = QStringLiteral("approved");
const QString kClaimReviewRejected = QStringLiteral("rejected");
const QString kClaimReviewAccepted = QStringLiteral("accepted");

// Empties a layout through all its nested layouts. takeAt() hands over the item, so each one is
// deleted here, and for a nested layout that item is the layout itself. The recursion is needed
// because widgets belong to the parent widget and not to their layout: deleting only the inner
// layout would leave its widgets on the page.
void clearColumn(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // A rebuild can run while a handler of one of these widgets is still on the stack, so
            // the deletion waits for the event loop. Hiding comes first, or the old widget would
            // stay painted beside its replacement until then.
            widget->hide();
            widget->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            clearColumn(inner);
        }
        delete item;
    }
}

// The note over the claim: a box on the danger or accent wash with its icon and text.
class ClaimNoteBox final : public KitWidget
{
public:
    // Needs a note with a text, so the caller leaves out Kind::none, whose text is null. Any kind
    // other than a warning is drawn as information.
    explicit ClaimNoteBox(const AdminClaimNote &note)
        : m_warning(note.kind == AdminClaimNote::Kind::warning)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(Spacing::s12, Spacing::s12, Spacing::s12, Spacing::s12);
        row->setSpacing(Spacing::s8);
        const bool warning = m_warning;
        // Takes the theme as an argument instead of keeping a colour, so the ink can be worked out
        // again for another theme. The icon and the text share it and so match.
        const auto ink = [warning](const VornaTheme &theme) {
            return warning ? readableOn(theme.danger, theme.dangerTint, theme.textContrast)
                           : readableOn(theme.onAccentTint, theme.accentTint, theme.textContrast);
        };
        row->addWidget(new ClaimGlyph(VornaIcon{warning ? QStringLiteral("report")
                                                        : QStringLiteral("info")},
                                      kClaimReviewNoteIcon, ink),
                       0, Qt::AlignTop);
        row->addWidget(new KitText({.key = note.text,
                                    .style = [ink](const VornaTheme &theme) {
                                        return smRegular(ink(theme));
                                    }}),
                       1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // This must stay the same tint that the ink above was made readable on; changing one
        // without the other breaks the contrast.
        painter.setBrush(m_warning ? theme().dangerTint : theme().accentTint);
        painter.drawRoundedRect(QRectF(rect()), Radius::r12, Radius::r12);
    }

private:
    bool m_warning;
};

// Gives the summary, the notes and the documents the same spacing. The card has no parent yet, so
// the caller has to put it in a layout that will own it.
VornaCard *reviewCard()
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    card->boxLayout()->setSpacing(Spacing::s8);
    return card;
}

// The lambdas below copy the single values they need, because claim is a reference into the
// cubit's state and the labels can be read again after that state has been replaced.
QWidget *summaryCard(const ClaimSummaryModel &claim)
{
    VornaCard *card = reviewCard();
    const QString incident = claim.incidentType;
    auto *title = new KitText(
        {.key = TextKey([incident](const QWidget *c) { return claimIncidentLabel(c, incident); }),
         .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}});
    auto *status = new ClaimChip(
        TextKey([claim](const QWidget *c) { return adminClaimStatusLabel(c, claim); }),
        adminClaimTone(claim));
    // The status beside the title while the title's words stay whole there, else under it.
    card->addWidget(
        new FitRow({.lead = title, .trail = status, .whole = {title}, .alignTop = true}));
    const qint64 amount = claim.amountClaimed;
    card->addWidget(new ClaimKeyValue({.label = &l10n::claimAmountClaimed,
                                       .valueKey = TextKey([amount](const QWidget *c) {
                                           return claimAmountText(c, amount);
                                       })}));
    if (!claim.dealerName.isEmpty())
        card->addWidget(new ClaimKeyValue(
            {.label = &l10n::newConversationMerchant, .value = claim.dealerName}));
    if (!claim.orderNumber.isEmpty())
        card->addWidget(
            new ClaimKeyValue({.label = &l10n::bizClaimOrderLbl, .value = claim.orderNumber}));
    // Both tests are needed: the amount is optional and may only be read when set, and an amount
    // on a claim that is not in the paid stage gets no row.
    if (claim.paidAmount && claim.isPaid()) {
        const qint64 paid = *claim.paidAmount;
        card->addWidget(new ClaimKeyValue(
            {.label = &l10n::claimStagePaid,
             .valueKey = TextKey([paid](const QWidget *c) { return npr(c, double(paid)); })}));
    }
    if (!claim.decisionReason.isEmpty())
        card->addWidget(new KitText(
            {.text = claim.decisionReason,
             .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    return card;
}

// Returns null when none of the four texts has content, so the caller must test the result before
// adding it.
QWidget *notesCard(const ClaimSummaryModel &claim)
{
    using Caption = QString (*)(const QWidget *);
    // The order here is the order on the card.
    const std::pair<Caption, QString> pairs[] = {
        {&l10n::adminClaimCustomerNote, claim.description},
        {&l10n::adminClaimSupplierNamed, claim.supplierNamedByCustomer},
        {&l10n::adminClaimMerchantNote, claim.merchantNote},
        {&l10n::adminClaimAppealNote, claim.appealNote},
    };
    VornaCard *card = nullptr;
    for (const auto &[caption, text] : pairs) {
        // Trimming comes before the test, so a text of blanks only counts as empty and gets no
        // caption.
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            continue;
        // The card is made at the first text that has content, which is what keeps an empty card
        // off the page.
        if (!card)
            card = reviewCard();
        card->addWidget(new SectionLabel(TextKey(caption)));
        card->addWidget(new KitText(
            {.text = trimmed,
             .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    }
    return card;
}

}  // namespace

// Each layout is built on the widget initialised just before it, so m_content must stay declared
// ahead of m_column, and m_bar ahead of m_barColumn. m_states starts as null because it wraps the
// refresh indicator, which wraps the scroll area, and these are made in the body from the inside
// out.
AdminClaimDetailPage::AdminClaimDetailPage(std::unique_ptr<AdminClaimDetailCubit> cubit,
                                           QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_appBar(new VornaAppBar(TextKey(&l10n::adminClaimDetailTitle)))
    , m_content(new QWidget)
    , m_column(new QVBoxLayout(m_content))
    , m_states(nullptr)
    , m_bar(new QWidget)
    , m_barColumn(new QVBoxLayout(m_bar))
{
    m_column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    m_column->setSpacing(Spacing::s12);
    m_barColumn->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s16, Spacing::s12);
    m_bar->setAutoFillBackground(true);
    m_bar->setBackgroundRole(QPalette::Base);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_content);
    m_content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // Pulling to refresh hands the result of reload() back to the indicator, while the retry
    // button below just starts load().
    auto *refresh = new VornaRefreshIndicator([this] { return m_cubit->reload(); }, scroll);
    m_states = new ReadStateView({.onRetry = [this] { m_cubit->load(); },
                                  .child = refresh,
                                  .errorIcon = VornaIcon{QStringLiteral("error_outline")}});
    auto *frame = new VornaScaffold({.appBar = m_appBar, .body = m_states, .bottomBar = m_bar},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // The order matters: listen first so no state of the load is missed, draw the state the cubit
    // already holds, and start loading last.
    m_subscription = m_cubit->listen([this](const auto &) { show(); });
    show();
    m_cubit->load();
}

AdminClaimDetailPage::~AdminClaimDetailPage()
{
    // The subscription is dropped before the cubit closes, so nothing that closing sets off can
    // call show() on a page being destroyed.
    m_subscription = {};
    m_cubit->close();
}

// Searches all descendants, since the document buttons sit deep inside their cards. The body goes
// first and the bar second, and button() relies on that order.
std::vector<CusButton *> AdminClaimDetailPage::buttons() const
{
    std::vector<CusButton *> found;
    for (CusButton *button : m_content->findChildren<CusButton *>())
        found.push_back(button);
    for (CusButton *button : m_bar->findChildren<CusButton *>())
        found.push_back(button);
    return found;
}

// Compares with the label as it reads in the current language, so the caller passes translated
// text. The first match wins: documents and the bar share the label adminClaimReject, so with
// documents on the page that label finds a document's button before the bar's. Returns null when
// nothing matches.
CusButton *AdminClaimDetailPage::button(const QString &label) const
{
    for (CusButton *candidate : buttons()) {
        if (!candidate->isHidden() && candidate->args().labelKey.read(candidate) == label)
            return candidate;
    }
    return nullptr;
}

// Reads the state from the cubit and not from the listener's argument, so the first call in the
// constructor and the later ones take the same path.
void AdminClaimDetailPage::show()
{
    const AdminClaimDetailState &state = m_cubit->state();
    m_states->setLoading(state.status == AdminClaimDetailState::Status::loading);
    m_states->setError(state.status == AdminClaimDetailState::Status::error
                           ? std::optional(messageCode(state.code, this))
                           : std::nullopt);
    // The title is only ever set, not put back: it stays general until a claim with a number has
    // loaded, and a later loading or failed state keeps the number.
    if (state.loaded() && !state.model.claim.claimNumber.isEmpty())
        m_appBar->setTitle(state.model.claim.claimNumber);
    rebuildBody(state);
    rebuildBar(state);
}

void AdminClaimDetailPage::rebuildBody(const AdminClaimDetailState &state)
{
    // Clearing comes before the test, so a state without a claim leaves the body empty instead of
    // showing the previous claim.
    clearColumn(m_column);
    if (!state.loaded())
        return;
    const ClaimSummaryModel &claim = state.model.claim;
    m_column->addWidget(summaryCard(claim));
    const AdminClaimNote note = adminClaimNote(claim);
    // This test is what guards the null text of a note of kind none.
    if (note.kind != AdminClaimNote::Kind::none)
        m_column->addWidget(new ClaimNoteBox(note));
    if (QWidget *notes = notesCard(claim))
        m_column->addWidget(notes);
    m_column->addWidget(new SectionLabel(TextKey(&l10n::adminClaimDocuments)));
    if (state.model.evidence.empty()) {
        m_column->addWidget(new KitText(
            {.key = &l10n::adminClaimNoDocuments,
             .style = TextLook{TextStyleName::smRegular, ColorRole::textMuted}}));
    }
    // The lock covers accepting and rejecting only; viewing a document stays possible while the
    // claim cannot be acted on.
    const bool locked = !state.actionable();
    for (const ClaimEvidenceModel &evidence : state.model.evidence) {
        const ClaimDocType &type = ClaimDocType::ofKey(evidence.docType);
        VornaCard *card = reviewCard();
        auto *header = new QHBoxLayout;
        header->setSpacing(Spacing::s12);
        header->addWidget(new ClaimGlyph(type.icon(), kClaimReviewDocIcon,
                                         [](const VornaTheme &theme) {
                                             return readableOn(theme.accent, theme.surface,
                                                               theme.markContrast);
                                         }),
                          0, Qt::AlignTop);
        auto *names = new QVBoxLayout;
        names->setSpacing(2);
        names->addWidget(new KitText(
            {.key = type.labelKey(),
             .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
        // Copied because the style lambda runs later, and named with an underscore to keep it
        // apart from the page state. Any value other than accepted or rejected reads as uploaded,
        // in the text here and in the ink below.
        const QString state_ = evidence.state;
        names->addWidget(new KitText(
            {.key = state_ == kClaimReviewAccepted ? TextKey(&l10n::claimDocAccepted)
                    : state_ == kClaimReviewRejected ? TextKey(&l10n::claimDocRejected)
                                                     : TextKey(&l10n::claimDocUploaded),
             .style = [state_](const VornaTheme &theme) {
                 const QColor ink = state_ == kClaimReviewAccepted ? ClaimGlyph::success(theme)
                                    : state_ == kClaimReviewRejected ? theme.danger
                                                                     : theme.onAccentTint;
                 return xsSemibold(readableOn(ink, theme.surface, theme.textContrast));
             }}));
        header->addLayout(names, 1);
        // The lambda holds its own copy of the evidence, since the list this loop walks belongs to
        // a state that a later one can replace.
        header->addWidget(new VornaTextButton(
                              TextKey(&l10n::adminClaimView),
                              [this, evidence] { launch(viewDocument(evidence)); }),
                          0, Qt::AlignTop);
        card->boxLayout()->addLayout(header);
        // A note left on a document that is no longer rejected is not shown.
        if (evidence.isRejected() && !evidence.rejectNote.isEmpty()) {
            card->addWidget(new KitText({.text = evidence.rejectNote,
                                         .style = [](const VornaTheme &theme) {
                                             return xsRegular(readableOn(
                                                 theme.danger, theme.surface, theme.textContrast));
                                         }}));
        }
        // Each button is disabled only for the state it would set, so a judgement can be reversed:
        // a rejected document can still be accepted and an accepted one rejected, while one just
        // uploaded offers both.
        auto *reject = new CusButton({.labelKey = &l10n::adminClaimReject,
                                      .outlined = true,
                                      .disabled = locked || evidence.isRejected(),
                                      .onPressed = [this, evidence] {
                                          launch(rejectDocument(evidence));
                                      },
                                      .color = ColorRole::danger});
        auto *accept = new CusButton({.labelKey = &l10n::adminClaimAccept,
                                      .disabled = locked || state_ == kClaimReviewAccepted,
                                      .onPressed = [this, evidence] {
                                          launch(acceptDocument(evidence));
                                      }});
        // One over the other where both labels do not fit side by side.
        card->addWidget(new ButtonPair(reject, accept));
        m_column->addWidget(card);
    }
    // Takes up the spare height, so a short claim keeps its cards at the top instead of spreading
    // them out.
    m_column->addStretch(1);
}

// The first case that holds decides the bar: no claim hides it, a stale claim shows a message and
// a retry, a claim without a move hides it, a running write shows the flame, and otherwise the
// buttons of the move appear. Clearing comes before all of them, so no path keeps old buttons.
void AdminClaimDetailPage::rebuildBar(const AdminClaimDetailState &state)
{
    clearColumn(m_barColumn);
    if (!state.loaded()) {
        m_bar->hide();
        return;
    }
    // Tested before the moves, because they are worked out from the claim on hand, which here
    // still has its old stage and would offer the same step again.
    if (state.stale) {
        // The write went through; nothing more until the claim is read again.
        auto *row = new QHBoxLayout;
        row->addWidget(new KitText({.text = messageCode(state.code, this),
                                    .style = TextLook{TextStyleName::smRegular,
                                                      ColorRole::textSecondary}}),
                       1);
        row->addWidget(new VornaTextButton(TextKey(&l10n::retry), [this] { m_cubit->load(); }));
        m_barColumn->addLayout(row);
        m_bar->show();
        return;
    }
    const ClaimSummaryModel &claim = state.model.claim;
    const AdminClaimMoves moves = adminClaimMoves(claim);
    if (moves == AdminClaimMoves::none) {
        m_bar->hide();
        return;
    }
    m_bar->show();
    if (state.busy) {
        auto *box = new QWidget;
        // As high as the buttons it stands in for, so the bar does not jump when a write starts or
        // ends.
        box->setFixedHeight(kClaimReviewButtonHeight);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new IgnitingFlame(kClaimReviewFlame), 0, Qt::AlignCenter);
        m_barColumn->addWidget(box);
        return;
    }
    // Makes the filled button of a move. The label is passed as a function and not as text, so the
    // button can read it in the language of the moment.
    const auto primary = [this](QString (*label)(const QWidget *), std::function<void()> press) {
        auto *button = new CusButton({.labelKey = label, .onPressed = std::move(press)});
        button->setMinimumHeight(kClaimReviewButtonHeight);
        return button;
    };
    switch (moves) {
    // Reopening for an appeal is the same write as sending to the insurer: both set the stage
    // "insurer_review", and only the label differs.
    case AdminClaimMoves::sendToInsurer:
    case AdminClaimMoves::reopenForAppeal:
        m_barColumn->addWidget(primary(moves == AdminClaimMoves::sendToInsurer
                                           ? &l10n::adminClaimSendToInsurer
                                           : &l10n::adminClaimReopenAppeal,
                                       [this] { launch(sendToInsurer()); }));
        break;
    // Equal stretch gives both choices the same width; only the outline and the danger colour set
    // the rejection apart.
    case AdminClaimMoves::decide: {
        auto *row = new QHBoxLayout;
        row->setSpacing(Spacing::s12);
        auto *reject = new CusButton({.labelKey = &l10n::adminClaimReject,
                                      .outlined = true,
                                      .onPressed = [this] { launch(decide(kClaimReviewRejected)); },
                                      .color = ColorRole::danger});
        reject->setMinimumHeight(kClaimReviewButtonHeight);
        row->addWidget(reject, 1);
        row->addWidget(primary(&l10n::adminClaimApprove,
                               [this] { launch(decide(kClaimReviewApproved)); }),
                       1);
        m_barColumn->addLayout(row);
        break;
    }
    case AdminClaimMoves::recordPayout:
        // Capturing the reference by value copies the whole claim, so the button does not depend
        // on the state staying alive.
        m_barColumn->addWidget(primary(&l10n::adminClaimRecordPayout, [this, claim] {
            launch(recordPayout(claim));
        }));
        break;
    // Already returned above; listed so that the switch names every value.
    case AdminClaimMoves::none:
        break;
    }
}

// The evidence is taken by value, here and in the coroutines below, because the copy lives in the
// coroutine's frame. A reference would point into the button's lambda, which a rebuild can delete
// while the coroutine is suspended.
QCoro::Task<void> AdminClaimDetailPage::viewDocument(ClaimEvidenceModel evidence)
{
    const Owner owner(this);
    const ClaimDocType &type = ClaimDocType::ofKey(evidence.docType);
    AdminClaimDetailCubit *cubit = m_cubit.get();
    // The preview keeps the download function and may call it after the page has gone, so the bare
    // cubit pointer travels with a guard that has to be tested before each use.
    const LifetimeGuard alive = cubit->lifetime();
    const QString id = evidence.id;
    const QString docType = type.key();
    const QString number = m_cubit->state().model.claim.claimNumber;
    // This is a plain function that returns the cubit's task, not a coroutine, so its captures are
    // not needed once it has returned. With a co_await inside, they would have to outlive the
    // suspension.
    EvidencePreview::Download download = [cubit, alive, id]() -> QCoro::Task<QByteArray> {
        if (!alive)
            throw OwnerGone();
        return cubit->evidenceBytes(id);
    };
    // The name is made only once the bytes are there, because its extension comes from them. The
    // claim number was copied above, so a later state does not change it.
    EvidencePreview::FileName fileName = [docType, number](const QByteArray &bytes) {
        return adminEvidenceFileName(docType, number, bytes);
    };
    // Nothing is written here, so there is no outcome to report.
    co_await owner.call(
        EvidencePreview::open(this, type.label(this), std::move(download), std::move(fileName)));
}

// Accepting asks nothing: the press writes at once and no note is sent.
QCoro::Task<void> AdminClaimDetailPage::acceptDocument(ClaimEvidenceModel evidence)
{
    const Owner owner(this);
    const ClaimWriteOutcome outcome =
        co_await owner.call(m_cubit->setEvidence(evidence.id, kClaimReviewAccepted));
    report(outcome);
}

// Asks for a note first, as a rejection needs one. Without an answer it ends with no write and no
// snack.
QCoro::Task<void> AdminClaimDetailPage::rejectDocument(ClaimEvidenceModel evidence)
{
    const Owner owner(this);
    const TextPromptDialog::Args prompt{.title = l10n::adminClaimReject(this),
                                        .label = l10n::adminClaimRejectDocHint(this),
                                        .required = true};
    const std::optional<QString> note = co_await owner.call(TextPromptDialog::ask(this, prompt));
    if (!note)
        co_return;
    const ClaimWriteOutcome outcome =
        co_await owner.call(m_cubit->setEvidence(evidence.id, kClaimReviewRejected, *note));
    report(outcome);
}

// Expects one of the two decision constants. Anything but "approved" is prompted for as a
// rejection, yet the word itself is sent on unchanged.
QCoro::Task<void> AdminClaimDetailPage::decide(QString decision)
{
    const Owner owner(this);
    const bool approve = decision == kClaimReviewApproved;
    // A rejection must give a reason; for an approval the same prompt leaves it optional.
    const TextPromptDialog::Args prompt{
        .title = approve ? l10n::adminClaimApprove(this) : l10n::adminClaimReject(this),
        .label = l10n::adminClaimReasonHint(this),
        .required = !approve};
    const std::optional<QString> reason =
        co_await owner.call(TextPromptDialog::ask(this, prompt));
    if (!reason)
        co_return;
    // The decision and its reason go in one change together with the stage, so the claim is not
    // moved to "decided" without them.
    ClaimRepository::StageChange change{
        .stage = QStringLiteral("decided"), .decision = decision, .decisionReason = *reason};
    co_await owner.call(moveStage(std::move(change)));
}

// Sets the stage alone, with no prompt, and leaves the other fields of the change at their
// defaults.
QCoro::Task<void> AdminClaimDetailPage::sendToInsurer()
{
    const Owner owner(this);
    ClaimRepository::StageChange change{.stage = QStringLiteral("insurer_review")};
    co_await owner.call(moveStage(std::move(change)));
}

QCoro::Task<void> AdminClaimDetailPage::recordPayout(ClaimSummaryModel claim)
{
    const Owner owner(this);
    // The prompt starts from the full claim: 12500 claimed fills in "12500", while 0 leaves the
    // field empty.
    const QString initial =
        claim.amountClaimed >= 1 ? QString::number(claim.amountClaimed) : QString();
    const TextPromptDialog::Args prompt{.title = l10n::adminClaimRecordPayout(this),
                                        .label = l10n::adminClaimPaidAmountHint(this),
                                        .initial = initial,
                                        .number = true,
                                        .required = true};
    const std::optional<QString> answer =
        co_await owner.call(TextPromptDialog::ask(this, prompt));
    if (!answer)
        co_return;
    bool ok = false;
    // Only a whole number passes: "12500" gives 12500, while "12.5" and "12,500" clear ok. "0" and
    // "-5" do parse, which is why the sign is tested as well.
    const qint64 amount = answer->toLongLong(&ok);
    if (!ok || amount <= 0) {
        // A payout of nothing is no payout: say so rather than drop it.
        showSnack(this, l10n::invalidNumber(this), SnackType::error);
        co_return;
    }
    ClaimRepository::StageChange change{.stage = QStringLiteral("paid"), .paidAmount = amount};
    co_await owner.call(moveStage(std::move(change)));
}

// The common end of each stage move, so that they all report in the same way.
QCoro::Task<void> AdminClaimDetailPage::moveStage(ClaimRepository::StageChange change)
{
    const Owner owner(this);
    const ClaimWriteOutcome outcome = co_await owner.call(m_cubit->setStage(std::move(change)));
    report(outcome);
}

// A busy outcome is tested first and stays silent, so it is not shown as a failure. Otherwise the
// user sees either the success text or the message for the outcome's code.
void AdminClaimDetailPage::report(const ClaimWriteOutcome &outcome)
{
    if (outcome.busy)
        return;
    if (outcome.written)
        showSnack(this, l10n::adminClaimUpdated(this), SnackType::success);
    else
        showSnack(this, messageCode(outcome.code, this), SnackType::error);
}

}  // namespace vorna
