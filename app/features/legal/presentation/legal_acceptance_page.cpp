/*
 * Shows the documents still to accept and takes the user out of the gate by one of three ways.
 * Cubit states arrive in show(), which passes them to the document list and sets up the links
 * below it. After an acceptance, afterAcceptance() checks the cubit's state and, once nothing is
 * pending, leave() goes to the name gate or the shell. Logout and a finished account deletion both
 * end in signOut(), which is static so that it can complete without the page. m_deletionRunning
 * disables both links while a deletion runs.
 */
#include "legal_acceptance_page.h"

#include "legal_cubit.h"
#include "widgets/legal_document_card.h"
#include "widgets/legal_document_list.h"

#include "features/auth/api/auth_repository.h"
#include "features/auth/api/name_gate_checker.h"

#include "core/bloc/owner.h"
#include "core/bloc/session_scope.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/notifications/push_logout.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/secure_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kAcceptancePadding = 16;
constexpr int kAcceptanceGap = 12;
constexpr int kAcceptanceLinkGap = 24;

}  // namespace

// Members are built in the header's order, so m_cubit must stay declared before m_documents, which
// is built from *m_cubit. m_state starts null because it wraps the list, which is filled in the
// body first.
LegalAcceptancePage::LegalAcceptancePage(std::optional<MeResponseModel> me,
                                         std::unique_ptr<LegalCubit> cubit, LegalAccountHooks hooks,
                                         QWidget *parent)
    : QWidget(parent)
    , m_me(std::move(me))
    , m_cubit(std::move(cubit))
    , m_hooks(std::move(hooks))
    , m_appBar(new VornaAppBar(QString(), this))
    , m_state(nullptr)
    , m_list(new QWidget(this))
    , m_listLayout(new QVBoxLayout(m_list))
    , m_documents(new LegalDocumentList(
          {.intro = [](const QWidget *context) { return l10n::legalGateBody(context); },
           .accepted = [this] { afterAcceptance(); }},
          *m_cubit, this))
    , m_links(new QWidget(this))
    , m_logout(new CusButton({}, this))
    , m_delete(new CusButton({}, this))
{
    VornaNavigator::blockBack(this);
    m_listLayout->setContentsMargins(kAcceptancePadding, kAcceptancePadding, kAcceptancePadding,
                                     kAcceptancePadding);
    m_listLayout->setSpacing(kAcceptanceGap);
    m_listLayout->addWidget(m_documents);
    auto *links = new QHBoxLayout(m_links);
    links->setContentsMargins(0, kAcceptanceGap, 0, 0);
    links->setSpacing(kAcceptanceLinkGap);
    links->addStretch(1);
    links->addWidget(m_logout, 0, Qt::AlignVCenter);
    links->addWidget(m_delete, 0, Qt::AlignVCenter);
    links->addStretch(1);
    m_listLayout->addWidget(m_links);
    m_listLayout->addStretch(1);

    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_cubit->load(); },
                                 .child = VornaScaffold::scrollingBody(m_list)});
    // The page background shows through the scrolling list.
    m_list->setAutoFillBackground(false);
    auto *frame = new VornaScaffold({.appBar = m_appBar, .body = m_state}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // Read before readTexts(), so that a page opened during a deletion starts with its links
    // disabled. Either hook may be unset.
    if (m_hooks.deletionRunning)
        m_deletionRunning = m_hooks.deletionRunning(this);
    if (m_hooks.followDeletion) {
        m_hooks.followDeletion(this,
                               [this](LegalAccountHooks::Deletion deletion,
                                      const QString &message) { onDeletion(deletion, message); });
    }
    readTexts();
    // The cubit was loading before the page existed, and listening brings later states only if
    // they come; the current one is therefore shown by hand. m_state must exist by now, as show()
    // dereferences it.
    m_subscription = m_cubit->listen([this](const LegalState &state) { show(state); });
    show(m_cubit->state());
}

// The subscription is dropped before the cubit closes, so that no state can reach show() while the
// page is being destroyed.
LegalAcceptancePage::~LegalAcceptancePage()
{
    m_subscription = {};
    m_cubit->close();
}

// Hands each link its whole set of arguments again, so it serves for a language change and for a
// change of m_deletionRunning alike.
void LegalAcceptancePage::readTexts()
{
    m_appBar->setTitle(l10n::legalGateTitle(this));
    m_logout->setArgs({.label = l10n::logout(this),
                       .variant = CusButtonVariant::link,
                       .disabled = m_deletionRunning,
                       .onPressed = [this] { confirmLogout(); }});
    m_delete->setArgs({.label = l10n::deleteAccount(this),
                       .variant = CusButtonVariant::link,
                       .disabled = m_deletionRunning,
                       .onPressed = [this] { confirmDeleteAccount(); },
                       .color = ColorRole::danger,
                       .labelStyle = xsRegular(QColor())});
}

// When showState() returns false, the links and the tab order stay as they were. Otherwise the
// links are visible only in LegalLoaded, not while loading or after an error.
void LegalAcceptancePage::show(const LegalState &state)
{
    if (!m_documents->showState(state, *m_state))
        return;
    const bool loaded = state.is<LegalLoaded>();
    m_links->setVisible(loaded);
    if (!loaded)
        return;
    // Keyboard focus runs from the last card to the links: with two cards, the second one's accept
    // button, then logout, then delete. Without cards only the order of the two links is set.
    if (!m_documents->cards().empty())
        setTabOrder(m_documents->cards().back()->acceptButton(), m_logout);
    setTabOrder(m_logout, m_delete);
}

const std::vector<LegalDocumentCard *> &LegalAcceptancePage::cards() const
{
    return m_documents->cards();
}

const QString &LegalAcceptancePage::busyKey() const
{
    return m_documents->busyKey();
}

// The decision rests on the reloaded lists, not on a count kept here: with one of two documents
// accepted, pending still holds one and the page stays. It also stays when the cubit is in a
// loading or error state.
void LegalAcceptancePage::afterAcceptance()
{
    const auto *loaded = m_cubit->state().as<LegalLoaded>();
    if (loaded && loaded->pending.empty())
        leave();
}

// When the name gate opens its page, this one remains beneath it, and the flag lets showEvent()
// carry on to the shell later. Without an account document the name gate is skipped.
void LegalAcceptancePage::leave()
{
    if (m_me && NameGateChecker::check(this, *m_me)) {
        m_nameGateOpened = true;
        return;
    }
    goToShell();
}

void LegalAcceptancePage::goToShell()
{
    if (VornaNavigator *navigator = VornaNavigator::rootOf(this))
        navigator->go(kNavBottomRoute, 0);
}

// The first show finds the flag false and does nothing more. The zero timer puts the navigation
// off until the event loop runs again, so the page is not replaced inside its own show event; with
// this as its context, the call is dropped if the page is deleted first.
void LegalAcceptancePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Back from the name page: nothing is left to accept here, so on to the shell as a skip.
    if (m_nameGateOpened)
        QTimer::singleShot(0, this, [this] { goToShell(); });
}

void LegalAcceptancePage::confirmLogout()
{
    launch(runConfirmLogout());
}

// Only a true from the sheet counts as consent; a sheet closed without a value is read as a no.
// signOut() is launched as a task of its own and not awaited under this page's Owner, so it does
// not depend on the page.
QCoro::Task<void> LegalAcceptancePage::runConfirmLogout()
{
    const Owner owner(this);
    QCoro::Task<std::optional<bool>> sheet = showVornaSheet<bool>(
        this,
        [this](VornaSheet &opened) {
            return new DailogueYesNoBottomSheet({.onYes = [&opened] { opened.closeSheet(true); },
                                                 .yesText = l10n::logoutConfirmConfirm(this),
                                                 .noText = l10n::cancel(this),
                                                 .title = l10n::logoutConfirmTitle(this),
                                                 .message = l10n::logoutConfirmBody(this),
                                                 .icon = VornaIcon{QStringLiteral("logout")}});
        },
        {.backgroundColor = ColorRole::transparent});
    const std::optional<bool> confirmed = co_await owner.call(std::move(sheet));
    if (!confirmed.value_or(false))
        co_return;
    // Impersonation is not part of this build: a logout always ends the user's own session.
    launch(signOut(QPointer<LegalAcceptancePage>(this), true));
}

void LegalAcceptancePage::confirmDeleteAccount()
{
    launch(runConfirmDeleteAccount());
}

// Confirming only starts the deletion. The sign-out waits for onDeletion() to report success, so a
// failed deletion leaves the session in place.
QCoro::Task<void> LegalAcceptancePage::runConfirmDeleteAccount()
{
    const Owner owner(this);
    QCoro::Task<std::optional<bool>> sheet =
        showVornaSheet<bool>(this,
                             [this](VornaSheet &opened) {
                                 return new DailogueYesNoBottomSheet(
                                     {.onYes = [&opened] { opened.closeSheet(true); },
                                      .yesText = l10n::deleteAccountConfirm(this),
                                      .noText = l10n::cancel(this),
                                      .title = l10n::deleteAccount(this),
                                      .message = l10n::deleteAccountBody(this),
                                      .danger = true,
                                      .icon = VornaIcon{QStringLiteral("delete_outline")}});
                             },
                             {.backgroundColor = ColorRole::transparent});
    const std::optional<bool> confirmed = co_await owner.call(std::move(sheet));
    if (confirmed.value_or(false) && m_hooks.deleteAccount)
        m_hooks.deleteAccount(this);
}

// Any state other than running enables the links again, so the user can retry after a failure.
// Success signs out without sending the refresh token to the server.
void LegalAcceptancePage::onDeletion(LegalAccountHooks::Deletion deletion, const QString &message)
{
    setDeletionRunning(deletion == LegalAccountHooks::Deletion::running);
    if (deletion == LegalAccountHooks::Deletion::succeeded)
        launch(signOut(QPointer<LegalAcceptancePage>(this), false));
    else if (deletion == LegalAccountHooks::Deletion::failed)
        showSnack(this, messageCode(message, this), SnackType::error);
}

// The order matters: the refresh token must be read before clearTokens(), and both remote steps
// run while the tokens are still stored. An exception from either of them is swallowed, so being
// offline does not keep the user signed in on this device.
QCoro::Task<void> LegalAcceptancePage::signOut(QPointer<LegalAcceptancePage> page, bool revoke)
{
    if (revoke) {
        const QString refreshToken = co_await secureStorage().getRefreshTokenV2();
        if (!refreshToken.isEmpty()) {
            const AuthRepository auth;
            try {
                co_await auth.logout(refreshToken);
            } catch (...) {
                // The session ends on the device all the same.
            }
        }
    }
    try {
        co_await pushLogout();
    } catch (...) {
        // The device's companions keep their data; the session ends all the same.
    }
    co_await secureStorage().clearTokens();
    GetSetStorage().clear();
    // Every holder of the user goes, whether or not the page is still there.
    endSession(page ? page.data() : appNavigator().currentContext());
    // Tested again at this point because the page may have been deleted during any of the waits
    // above; the session has ended either way.
    if (page)
        page->finishSignOut();
}

void LegalAcceptancePage::finishSignOut()
{
    if (VornaNavigator *navigator = VornaNavigator::rootOf(this))
        navigator->go(kLanguageRoute, false);
}

// A repeated state returns early, so the links are rebuilt only when the value really changes.
void LegalAcceptancePage::setDeletionRunning(bool running)
{
    if (running == m_deletionRunning)
        return;
    m_deletionRunning = running;
    readTexts();
}

// Qt sends LanguageChange when the translation changes. The texts were copied into the widgets, so
// they have to be read again.
void LegalAcceptancePage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
