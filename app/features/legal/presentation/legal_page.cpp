/*
 * Puts a cubit's legal documents on a page with loading, error, retry and pull-to-refresh
 * handling. The widgets nest from the outside in: scaffold, connectivity wrapper, state view,
 * scrolling list. Each state the cubit emits arrives at show(), which hands it to the document
 * list, and that also sets the state view.
 */
#include "legal_page.h"

#include "legal_cubit.h"
#include "widgets/legal_document_list.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kLegalPagePadding = 16;

}  // namespace

// The cubit must not be null: the list takes a reference from it here, which works because m_cubit
// is declared before m_documents.
LegalPage::LegalPage(std::unique_ptr<LegalCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_appBar(new VornaAppBar(QString(), this))
    , m_list(new QWidget(this))
    , m_documents(new LegalDocumentList(
          {.intro = [](const QWidget *context) { return l10n::legalScreenSub(context); },
           .withAccepted = true,
           .emptyState = true},
          *m_cubit, this))
    , m_state(nullptr)
    , m_connectivity(nullptr)
{
    auto *column = new QVBoxLayout(m_list);
    column->setContentsMargins(kLegalPagePadding, kLegalPagePadding, kLegalPagePadding,
                               kLegalPagePadding);
    column->addWidget(m_documents);
    column->addStretch(1);
    // Retry and a returning connection use load(), which may answer from the memory cache; the
    // pull gesture uses refresh(), which goes past it.
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_cubit->load(); },
                                 .child = VornaScaffold::scrollingBody(m_list),
                                 .onRefresh = [this] { return refresh(); }});
    // The page background shows through the scrolling list.
    m_list->setAutoFillBackground(false);
    m_connectivity = new ConnectivityWrapper(m_state, [this](bool online) {
        if (online)
            m_cubit->load();
    });
    auto *frame = new VornaScaffold({.appBar = m_appBar, .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    m_appBar->setTitle(l10n::legalMenuTitle(this));
    m_subscription = m_cubit->listen([this](const LegalState &state) { show(state); });
    // Draws the state the cubit already holds, without waiting for the next emission.
    show(m_cubit->state());
}

LegalPage::~LegalPage()
{
    // Unsubscribes before closing the cubit, so that no emission reaches show() during
    // destruction.
    m_subscription = {};
    m_cubit->close();
}

QCoro::Task<void> LegalPage::refresh()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->refresh());
}

void LegalPage::show(const LegalState &state)
{
    // The returned flag is not needed, as an error is already put on m_state.
    m_documents->showState(state, *m_state);
}

void LegalPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_appBar->setTitle(l10n::legalMenuTitle(this));
    QWidget::changeEvent(event);
}

}  // namespace vorna
