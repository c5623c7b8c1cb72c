#pragma once

#include "admin_read_page.h"

#include "features/admin_console/presentation/cubit/business_detail_cubit.h"

#include "core/bloc/subscription.h"

#include <memory>

namespace vorna {

class CusButton;
class KitText;

// One merchant's business summary: name, code and status, what its credit accounts hold
// and owe over all of them, the shortcuts to its stock, service area and roster, and the
// accounts; an active merchant can be suspended and any other but a deleted one
// reactivated, once confirmed.
class BusinessDetailPage final : public AdminReadPage
{
    Q_OBJECT

public:
    BusinessDetailPage(std::unique_ptr<BusinessDetailCubit> cubit, QWidget *parent);
    ~BusinessDetailPage() override;

    BusinessDetailCubit &cubit() const { return *m_cubit; }
    // Null without a status button (loading, failed, deleted).
    CusButton *statusButton() const { return m_statusButton; }
    KitText *totalCylinders() const { return m_totalCylinders; }
    KitText *totalDue() const { return m_totalDue; }
    // Asks, then suspends or reactivates and tells a refusal.
    QCoro::Task<void> changeStatus(bool suspend);

private:
    void follow();
    void showSummary(const BusinessDetailData &data);

    std::unique_ptr<BusinessDetailCubit> m_cubit;
    CusButton *m_statusButton = nullptr;
    KitText *m_totalCylinders = nullptr;
    KitText *m_totalDue = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
