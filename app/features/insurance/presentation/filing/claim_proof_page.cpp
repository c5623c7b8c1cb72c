/*
 * Lets the customer collect documents into the shared claim draft and shows them as one card per
 * document type. The draft's pendingEvidence is the only record: adding or removing changes that
 * list first, then showCards rebuilds the cards from it. An add passes through the consent sheet
 * and the capture page before anything is stored. Continue hands the same shared draft to the next
 * route.
 */
#include "claim_proof_page.h"

#include "claim_proof_card.h"

#include "features/insurance/api/claim_consent_sheet.h"
#include "features/insurance/api/claim_doc_type.h"
#include "features/insurance/api/claim_draft.h"
#include "features/insurance_capture/api/insurance_capture_routes.h"
#include "features/insurance_capture/api/insurance_document_capture_args.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

ClaimProofPage::ClaimProofPage(SharedClaimDraft draft, QWidget *parent)
    : QWidget(parent)
    , m_draft(std::move(draft))
{
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    m_column->setSpacing(Spacing::s12);
    m_column->addWidget(new KitText({.key = &l10n::claimProofSub,
                                     .style = TextLook{TextStyleName::smRegular,
                                                       ColorRole::textSecondary}}));
    // The stretch stays the last item, and showCards inserts its cards between the intro text and
    // it.
    m_column->addStretch(1);
    auto *footer = new QWidget;
    auto *footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s16, Spacing::s16);
    m_continue = new CusButton({.labelKey = &l10n::roleContinueBtn, .onPressed = [this] {
                                    if (VornaNavigator *navigator = VornaNavigator::of(this))
                                        launch(navigator->push(kClaimDistributorRoute, m_draft));
                                }});
    footerLayout->addWidget(m_continue);
    auto *frame = new VornaScaffold({.appBar = new VornaAppBar(TextKey(&l10n::claimProofTitle)),
                                     .body = VornaScaffold::scrollingBody(content),
                                     .bottomBar = footer},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    showCards();
}

void ClaimProofPage::showCards()
{
    // A rebuild can start inside a card's own remove callback, so the old card is only hidden now
    // and deleted later by the event loop. Deleting it at once would destroy the object whose
    // handler is still running.
    for (ClaimProofCard *card : m_cards) {
        m_column->removeWidget(card);
        card->deleteLater();
        card->hide();
    }
    m_cards.clear();
    // Position 0 holds the intro text, so three types land at 1, 2 and 3, above the stretch.
    int at = 1;
    for (const ClaimDocType &type : claimProofDocTypes()) {
        QList<std::pair<int, PendingEvidence>> documents;
        // Each document is paired with its index in the whole draft, not within its type. In a
        // draft of types A, B, A the card for A gets 0 and 2, which removeFile can use directly.
        for (int index = 0; index < int(m_draft->pendingEvidence.size()); ++index) {
            const PendingEvidence &document = m_draft->pendingEvidence[std::size_t(index)];
            if (document.docType == type.key())
                documents.append({index, document});
        }
        const QString key = type.key();
        auto *card = new ClaimProofCard({.type = &type,
                                         .documents = documents,
                                         .onAdd = [this, key] { launch(addFile(key)); },
                                         .onRemove = [this](int index) { removeFile(index); }});
        m_cards << card;
        m_column->insertWidget(at++, card);
    }
}

QCoro::Task<void> ClaimProofPage::addFile(QString docTypeKey)
{
    const Owner owner(this);
    const ClaimDocType &type = ClaimDocType::ofKey(docTypeKey);
    const QString label = type.label(this);
    const VornaSheetOptions options{.backgroundColor = ColorRole::transparent,
                                    .isScrollControlled = true};
    const VornaSheetBuilder consent = [label](VornaSheet &) { return new ClaimConsentSheet(label); };
    const std::optional<bool> agreed = co_await owner.call(showVornaSheet<bool>(this, consent, options));
    // A sheet closed without an answer and a refusal both end here with the draft unchanged.
    if (!agreed || !*agreed)
        co_return;
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    const InsuranceDocumentCaptureArgs capture{.docType = type.key(), .title = label};
    const std::optional<QString> documentId =
        co_await owner.call(navigator->push(kInsuranceDocumentCaptureRoute, capture));
    // Without a document id there is nothing to attach later, so the draft stays as it was.
    if (!documentId || documentId->isEmpty())
        co_return;
    // The cards hold copies of the documents, so the new one appears only after the rebuild that
    // follows.
    m_draft->pendingEvidence.push_back({.docType = type.key(), .documentId = *documentId});
    showCards();
    showSnack(this, l10n::claimEvidenceAdded(this), SnackType::success);
}

void ClaimProofPage::removeFile(int draftIndex)
{
    // The index comes from a card built earlier, so it is checked against the list as it is now:
    // with two documents, -1 and 2 are ignored.
    if (draftIndex < 0 || draftIndex >= int(m_draft->pendingEvidence.size()))
        return;
    // Erasing shifts the later entries: after removing 0 of three, the former 1 and 2 become 0 and
    // 1. The cards must be rebuilt at once, or their indexes would point at the wrong document.
    m_draft->pendingEvidence.erase(m_draft->pendingEvidence.begin() + draftIndex);
    showCards();
}

}  // namespace vorna
