/*
 * Lets the shell use services of other features without requiring that they exist. The constructor
 * looks each one up from the context, and the methods forward to its hooks. Both the service and
 * the single hook may be missing, so every method tests the two before calling and otherwise does
 * nothing or gives an empty value. Listeners are passed on and the service's Subscription is
 * handed back; neither is stored here.
 */
#include "shell_hooks.h"

namespace vorna {

namespace {

QCoro::Task<void> nothingToDo()
{
    // co_return makes this a coroutine, so callers get a task they can await although there is no
    // work.
    co_return;
}

QCoro::Task<bool> notCached()
{
    co_return false;
}

}  // namespace

// The lookups happen once: a service provided after construction is not seen by this object.
ShellHooks::ShellHooks(const QWidget *context)
    : m_identity(ProviderScope::find<ShellIdentitySource>(context))
    , m_session(ProviderScope::find<ShellSession>(context))
    , m_pushSound(ProviderScope::find<ShellPushSound>(context))
    , m_addresses(ProviderScope::find<ShellSavedAddresses>(context))
    , m_orders(ProviderScope::find<ShellOrders>(context))
    , m_notifications(ProviderScope::find<ShellNotifications>(context))
    , m_customerHome(ProviderScope::find<ShellCustomerHome>(context))
    , m_supportBadge(ProviderScope::find<ShellSupportBadge>(context))
    , m_deepLinks(ProviderScope::find<ShellDeepLinks>(context))
    , m_more(ProviderScope::find<ShellMoreCatalogue>(context))
    , m_moreListeners(ProviderScope::find<ShellMoreListeners>(context))
{}

ShellIdentity ShellHooks::identity() const
{
    // Without a source the caller gets a default-constructed identity, so it needs no null check.
    return m_identity && m_identity->current ? m_identity->current() : ShellIdentity{};
}

Subscription ShellHooks::listenIdentity(std::function<void()> listener) const
{
    return m_identity && m_identity->listen ? m_identity->listen(std::move(listener))
                                            : Subscription{};
}

void ShellHooks::refreshIdentity() const
{
    if (m_identity && m_identity->refresh)
        m_identity->refresh();
}

void ShellHooks::forceLogout() const
{
    if (m_session && m_session->forceLogout)
        m_session->forceLogout();
}

bool ShellHooks::impersonating() const
{
    // No session, or one without this hook, counts as not impersonating.
    return m_session && m_session->impersonating && m_session->impersonating();
}

QCoro::Task<void> ShellHooks::registerPushSound(QString userId) const
{
    // The service's task is returned as it is, not awaited here, so the caller decides whether to
    // wait.
    if (m_pushSound && m_pushSound->registerFor)
        return m_pushSound->registerFor(std::move(userId));
    return nothingToDo();
}

QCoro::Task<void> ShellHooks::loadSavedAddresses() const
{
    if (m_addresses && m_addresses->load)
        return m_addresses->load();
    return nothingToDo();
}

void ShellHooks::loadMyOrders() const
{
    if (m_orders && m_orders->load)
        m_orders->load();
}

int ShellHooks::ongoingOrderCount() const
{
    // Zero stands both for no ongoing orders and for no count being available.
    return m_orders && m_orders->ongoingCount ? m_orders->ongoingCount() : 0;
}

Subscription ShellHooks::listenOrders(std::function<void()> listener) const
{
    return m_orders && m_orders->listen ? m_orders->listen(std::move(listener)) : Subscription{};
}

void ShellHooks::refreshUnreadCount() const
{
    if (m_notifications && m_notifications->refreshUnreadCount)
        m_notifications->refreshUnreadCount();
}

void ShellHooks::refreshCustomerHome() const
{
    if (m_customerHome && m_customerHome->refresh)
        m_customerHome->refresh();
}

void ShellHooks::refreshSupportBadge() const
{
    if (m_supportBadge && m_supportBadge->refresh)
        m_supportBadge->refresh();
}

QString ShellHooks::supportBadge() const
{
    // A null string when there is no badge service or it has no badge hook.
    return m_supportBadge && m_supportBadge->badge ? m_supportBadge->badge() : QString();
}

Subscription ShellHooks::listenSupportBadge(std::function<void()> listener) const
{
    if (m_supportBadge && m_supportBadge->listen)
        return m_supportBadge->listen(std::move(listener));
    return {};
}

void ShellHooks::attachDeepLinks(const QObject *owner) const
{
    if (m_deepLinks && m_deepLinks->attach)
        m_deepLinks->attach(owner);
}

// Nothing here remembers the owner given to attachDeepLinks, so the caller has to pass it again.
void ShellHooks::detachDeepLinks(const QObject *owner) const
{
    if (m_deepLinks && m_deepLinks->detach)
        m_deepLinks->detach(owner);
}

std::vector<MoreGroupSpec> ShellHooks::moreGroups(QWidget *context, bool agentMode,
                                                  UserType role) const
{
    return m_more && m_more->groups ? m_more->groups(context, agentMode, role)
                                    : std::vector<MoreGroupSpec>{};
}

void ShellHooks::attachMoreListeners(QWidget *shell) const
{
    if (m_moreListeners && m_moreListeners->attach)
        m_moreListeners->attach(shell);
}

QCoro::Task<bool> ShellHooks::cacheMoreLayout() const
{
    if (m_more && m_more->cacheLayout)
        return m_more->cacheLayout();
    // False here means that no hook took the call, so a caller cannot tell it from a hook that
    // itself answered false.
    return notCached();
}

QWidget *ShellHooks::makeBell(QWidget *navigatorContext, QWidget *parent) const
{
    // The result may be null, so a caller must check it before placing the bell in a layout.
    return m_notifications && m_notifications->makeBell
               ? m_notifications->makeBell(navigatorContext, parent)
               : nullptr;
}

}  // namespace vorna
