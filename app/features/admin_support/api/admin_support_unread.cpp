#include "admin_support_unread.h"

#include "admin_support_repository.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/navigation/shell_hooks.h"

namespace vorna {

namespace {

constexpr qint64 kAdminSupportBadgeCap = 99;

}  // namespace

QCoro::Task<void> AdminSupportUnread::refresh()
{
    const Owner owner = this->owner();
    const AdminSupportRepository threads = AdminSupportRepository().ownedBy(owner);
    auto page = co_await owner.attempt(asApiFailure(threads.threads(1, 1)));
    if (page)
        setCount(page->unreadCount);
}

QString adminSupportBadgeText(qint64 count)
{
    if (count <= 0)
        return {};
    if (count > kAdminSupportBadgeCap)
        return QString::number(kAdminSupportBadgeCap) + u'+';
    return QString::number(count);
}

std::unique_ptr<ShellSupportBadge> makeShellSupportBadge(QWidget *root)
{
    return std::make_unique<ShellSupportBadge>(ShellSupportBadge{
        .refresh = [root] { launch(read<AdminSupportUnread>(root).refresh()); },
        .badge = [root] { return adminSupportBadgeText(read<AdminSupportUnread>(root).count()); },
        .listen = [root](std::function<void()> listener) {
            return read<AdminSupportUnread>(root).listen(
                [listener = std::move(listener)](qint64) { listener(); });
        },
    });
}

}  // namespace vorna
