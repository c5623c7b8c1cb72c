/*
 * Turns the cubit's states into document cards and runs their acceptances. showState() sets the
 * loading and error view and, once documents are loaded, calls show(), which rebuilds the cards
 * from nothing. A press on a card leads through accept() to runAccept(), which waits for the cubit
 * to accept and reload. That reload can replace the cards meanwhile, so the running acceptance is
 * remembered in m_busyKey by document key and not by card.
 */
#include "legal_document_list.h"

#include "legal_document_card.h"

#include "features/legal/presentation/legal_cubit.h"
#include "features/legal/presentation/legal_state.h"

#include "core/bloc/owner.h"
#include "core/network/message_code.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kLegalListGap = 12;

}  // namespace

LegalDocumentList::LegalDocumentList(Args args, LegalCubit &cubit, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_cubit(cubit)
    , m_layout(new QVBoxLayout(this))
    , m_intro(new KitText({}, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(kLegalListGap);
    m_intro->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_layout->addWidget(m_intro);
    readTexts();
}

void LegalDocumentList::readTexts()
{
    m_intro->setArgs({.text = m_args.intro ? m_args.intro(this) : QString(),
                      .style = TextLook{TextStyleName::mdRegular, ColorRole::textSecondary}});
}

// Old widgets leave the layout and are hidden at once, so they never show beside their successors.
// Their deletion is deferred, which lets a card finish an event it is still handling.
void LegalDocumentList::clear()
{
    for (LegalDocumentCard *card : m_cards) {
        m_layout->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    if (m_empty) {
        m_layout->removeWidget(m_empty);
        m_empty->hide();
        m_empty->deleteLater();
        m_empty = nullptr;
    }
}

bool LegalDocumentList::showState(const LegalState &state, ReadStateView &view)
{
    if (const auto *error = state.as<LegalError>()) {
        view.setLoading(false);
        view.setError(messageCode(error->code, this));
        return false;
    }
    view.setError(std::nullopt);
    const auto *loaded = state.as<LegalLoaded>();
    // Anything that is neither an error nor loaded counts as loading, the initial state included.
    view.setLoading(!loaded);
    setVisible(loaded != nullptr);
    if (loaded)
        show(*loaded);
    else
        clear();
    return true;
}

void LegalDocumentList::show(const LegalLoaded &loaded)
{
    clear();
    for (const LegalDocumentModel &document : loaded.pending)
        addCard(document);
    if (m_args.withAccepted) {
        for (const LegalDocumentModel &document : loaded.accepted)
            addCard(document);
    }
    // Both lists are tested even when accepted documents are not shown: with none pending, two
    // accepted and withAccepted false, neither a card nor the empty state appears.
    if (m_args.emptyState && loaded.pending.empty() && loaded.accepted.empty()) {
        m_empty = new EmptyData(
            {.icon = VornaIcon{QStringLiteral("gavel")}, .title = l10n::legalNoneYet(this)},
            std::nullopt, this);
        m_layout->addWidget(m_empty);
    }
    // Joins the cards in order: with three, accept 0 leads to read 1 and accept 1 to read 2. With
    // fewer than two the loop does not run.
    for (std::size_t at = 1; at < m_cards.size(); ++at)
        setTabOrder(m_cards[at - 1]->acceptButton(), m_cards[at]->readLink());
}

void LegalDocumentList::addCard(const LegalDocumentModel &document)
{
    // A document that carries its acceptance has nothing left to accept.
    std::function<void()> onAccept;
    // The handler holds its own copy of the document, as the loaded state it came from may be
    // replaced before the press.
    if (!document.isAccepted())
        onAccept = [this, document] { accept(document); };
    auto *card =
        new LegalDocumentCard(document, std::move(onAccept), document.key() == m_busyKey, this);
    m_layout->addWidget(card);
    m_cards.push_back(card);
}

void LegalDocumentList::showBusy()
{
    for (LegalDocumentCard *card : m_cards)
        card->setBusy(!m_busyKey.isEmpty() && card->document().key() == m_busyKey);
}

void LegalDocumentList::accept(const LegalDocumentModel &document)
{
    // One acceptance at a time: the reload after it replaces every card.
    if (!m_busyKey.isEmpty())
        return;
    launch(runAccept(document));
}

QCoro::Task<void> LegalDocumentList::runAccept(LegalDocumentModel document)
{
    const Owner owner(this);
    // The key is read before the document is moved into the cubit's call below.
    m_busyKey = document.key();
    showBusy();
    QCoro::Task<void> accepting = m_cubit.accept(std::move(document));
    const Outcome<void> accepted = co_await owner.attempt(std::move(accepting));
    // Cleared after a failure as well, or accept() would turn away every later press. showBusy()
    // then updates whichever cards exist now.
    m_busyKey.clear();
    showBusy();
    if (accepted && m_args.accepted)
        m_args.accepted();
}

void LegalDocumentList::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        readTexts();
        // The empty state got its title when it was made, so it is rebuilt. It exists only when
        // both lists were empty, so showing an empty result gives the same view; cards translate
        // themselves.
        if (m_empty)
            show(LegalLoaded{});
    }
    QWidget::changeEvent(event);
}

}  // namespace vorna
