/*
 * Supplies the do-nothing bodies of the overridable hooks: the tasks finish without suspending,
 * cacheMoreLayout reports false, and the others return an empty value or null.
 */
#include "shell_services.h"

namespace vorna {

QCoro::Task<void> ShellServices::registerPushSound(QString)
{
    co_return;
}

QCoro::Task<void> ShellServices::loadSavedAddresses()
{
    co_return;
}

Subscription ShellServices::listenOrders(std::function<void()>)
{
    return {};
}

std::vector<MoreGroupSpec> ShellServices::moreGroups(QWidget *, bool, UserType)
{
    return {};
}

QCoro::Task<bool> ShellServices::cacheMoreLayout()
{
    co_return false;
}

QWidget *ShellServices::makeBell(QWidget *, QWidget *)
{
    return nullptr;
}

}  // namespace vorna
