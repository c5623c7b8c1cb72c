#pragma once

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <memory>

class QWidget;

namespace vorna {

struct ShellSupportBadge;

// How many support threads the administrators have not read, as the server last said. One
// per session: a sign-out ends it, so the next user starts at 0.
class AdminSupportUnread final : public Cubit<qint64>
{
public:
    AdminSupportUnread()
        : Cubit(0)
    {}

    qint64 count() const { return state(); }
    void setCount(qint64 count) { emit(qMax<qint64>(0, count)); }
    // Reads page 1 with one thread and keeps its "unreadCount"; a failure keeps the count.
    QCoro::Task<void> refresh();
};

// The badge of the support tab: none at 0, the count up to 99, "99+" from 100 on.
QString adminSupportBadgeText(qint64 count);

// The shell's support badge over the session's count above root.
std::unique_ptr<ShellSupportBadge> makeShellSupportBadge(QWidget *root);

}  // namespace vorna
