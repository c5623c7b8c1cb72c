#pragma once

#include "admin_read_page.h"

#include "features/admin_console/presentation/cubit/admin_roster_cubit.h"

#include "core/bloc/subscription.h"

#include <memory>

namespace vorna {

// Every merchant's delivery agents by merchant, on duty, off duty or stuck mid-delivery; a
// stuck agent's order can be returned to its merchant's dispatch queue, once confirmed. A
// merchant's header opens its business summary.
class AdminRosterPage final : public AdminReadPage
{
    Q_OBJECT

public:
    AdminRosterPage(std::unique_ptr<AdminRosterCubit> cubit, QWidget *parent);
    ~AdminRosterPage() override;

    AdminRosterCubit &cubit() const { return *m_cubit; }
    // Asks, then returns orderId to dispatch and tells how it went.
    QCoro::Task<void> returnToDispatch(QString orderId);

private:
    void follow();
    QWidget *agentRow(const AdminRosterAgent &agent);

    std::unique_ptr<AdminRosterCubit> m_cubit;
    Subscription m_subscription;
};

}  // namespace vorna
