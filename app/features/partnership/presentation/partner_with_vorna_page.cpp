/*
 * Shows one of three bodies under an app bar: a loader, the form or the lead's status. The page
 * owns the cubit and listens to it, and follow() turns each state into the wanted body, rebuilding
 * only when needed. Bodies are swapped inside m_holder, so the app bar and frame stay in place.
 * What the user does in the form or status view goes to the same cubit and comes back here as a
 * new state.
 */
#include "partner_with_vorna_page.h"

#include "features/partnership/presentation/widgets/partner_form.h"
#include "features/partnership/presentation/widgets/partner_status.h"

#include "features/partnership/presentation/partner_with_vorna_cubit.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/theme/kit_metrics.h"
#include "core/user_type/active_role.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kPartnerPagePadding = 16;
constexpr int kPartnerPageLoader = 32;

// The body's content with the page's padding, scrolling over the frame's background.
QWidget *paddedScroll(QWidget *content)
{
    auto *padded = new QWidget;
    auto *column = new QVBoxLayout(padded);
    column->setContentsMargins(kPartnerPagePadding, kPartnerPagePadding, kPartnerPagePadding,
                               kPartnerPagePadding);
    column->addWidget(content);
    padded->setAutoFillBackground(false);
    return VornaScaffold::scrollingBody(padded);
}

}  // namespace

PartnerWithVornaPage::PartnerWithVornaPage(std::unique_ptr<PartnerWithVornaCubit> cubit,
                                           CurrentAddress currentAddress, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_currentAddress(std::move(currentAddress))
    , m_appBar(new VornaAppBar(QString(), this))
    , m_holder(new QWidget(this))
{
    auto *holderLayout = new QVBoxLayout(m_holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new VornaScaffold({.appBar = m_appBar, .body = m_holder}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    m_appBar->setTitle(l10n::partnerWithVorna(this));
    m_subscription = m_cubit->listen([this](const PartnerWithVornaState &state) { follow(state); });
    // Builds the first body from the state already held, since the cubit began loading in its own
    // constructor, before this page could listen.
    follow(m_cubit->state());
}

PartnerWithVornaPage::~PartnerWithVornaPage()
{
    // The listener goes before the cubit is closed, so that closing cannot reach follow() on a
    // page being destroyed.
    m_subscription = {};
    m_cubit->close();
}

PartnerForm *PartnerWithVornaPage::form() const
{
    return m_form;
}

PartnerStatus *PartnerWithVornaPage::status() const
{
    return m_status;
}

QString PartnerWithVornaPage::accountPhone() const
{
    const ActiveRole *role = ProviderScope::find<ActiveRole>(this);
    return role ? role->phoneNumber() : QString();
}

void PartnerWithVornaPage::follow(const PartnerWithVornaState &state)
{
    // Loading outranks the rest, so a refresh shows the loader even over a known lead. After that,
    // no lead gives the form, a lead gives the status view, and a lead with editing on gives the
    // form again.
    const Body wanted =
        state.loading ? Body::loader : (!state.lead || state.editing ? Body::form : Body::status);
    // The form follows sending, errors and the waiting count by itself.
    const bool sameLead = m_body && m_shownLead == state.lead;
    // Rebuilding on a mere change of count or error would throw away the text typed into the form.
    if (wanted == m_shown && sameLead && m_shownLoading == state.loading)
        return;
    // Recorded before the body is built, because the form's constructor may call loadWaiting(),
    // which emits. A follow() nested in that way must find nothing changed and return.
    m_shownLoading = state.loading;
    m_shownLead = state.lead;
    m_shown = wanted;
    // The old body lives on until its deferred deletion, so these are cleared now to keep form()
    // and status() from returning it.
    m_form = nullptr;
    m_status = nullptr;
    QWidget *body = nullptr;
    switch (wanted) {
    case Body::loader: {
        body = new QWidget;
        auto *center = new QVBoxLayout(body);
        center->addWidget(new IgnitingFlame(kPartnerPageLoader), 0, Qt::AlignCenter);
        break;
    }
    case Body::form:
        m_form = new PartnerForm(
            {.lead = state.editing ? state.lead : std::nullopt,
             .currentAddress = m_currentAddress ? m_currentAddress(this) : AddressState{},
             .accountPhone = accountPhone()},
            *m_cubit, m_holder);
        body = paddedScroll(m_form);
        break;
    case Body::status:
        // Reading the lead without a test holds here, as Body::status is chosen only when one is
        // present.
        m_status = new PartnerStatus(
            *state.lead, accountPhone(), [this] { m_cubit->startEditing(); }, m_holder);
        body = new VornaRefreshIndicator([this] { return refresh(); }, paddedScroll(m_status));
        break;
    case Body::none:
        return;
    }
    setBody(body);
}

void PartnerWithVornaPage::setBody(QWidget *body)
{
    if (m_body) {
        m_body->hide();
        // Deletion is deferred because the swap can start inside the old body, as when the form's
        // own cancel button is pressed.
        m_body->deleteLater();
    }
    m_body = body;
    m_holder->layout()->addWidget(body);
}

QCoro::Task<void> PartnerWithVornaPage::refresh()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->reload());
}

void PartnerWithVornaPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_appBar->setTitle(l10n::partnerWithVorna(this));
    QWidget::changeEvent(event);
}

}  // namespace vorna
