/*
 * Keeps one refresh callback for the process and runs it while its owner is alive, which the
 * QPointer tells.
 */
#include "home_refresh_hook.h"

#include <QObject>
#include <QPointer>

namespace vorna {

namespace {

struct HomeRefreshSlot
{
    QPointer<QObject> owner;
    const QObject *ownerAddress = nullptr;
    std::function<void()> refresh;
};

HomeRefreshSlot &homeRefreshSlot()
{
    static HomeRefreshSlot slot;
    return slot;
}

}  // namespace

void setHomeRefreshHook(const QObject *owner, std::function<void()> refresh)
{
    homeRefreshSlot() = {const_cast<QObject *>(owner), owner, std::move(refresh)};
}

void clearHomeRefreshHook(const QObject *owner)
{
    HomeRefreshSlot &slot = homeRefreshSlot();
    // The plain address still matches when the QPointer has already turned null during the owner's
    // destruction.
    if (slot.ownerAddress == owner)
        slot = {};
}

bool runHomeRefreshHook()
{
    const HomeRefreshSlot &slot = homeRefreshSlot();
    if (!slot.owner || !slot.refresh)
        return false;
    // Run from a copy, since the refresh may set or clear the hook and so destroy the stored
    // function during its own call.
    const std::function<void()> refresh = slot.refresh;
    refresh();
    return true;
}

}  // namespace vorna
