#pragma once

#include "admin_read_page.h"

#include "features/admin_console/presentation/cubit/admin_area_requests_cubit.h"

#include "core/bloc/subscription.h"

#include <array>
#include <memory>

namespace vorna {

class CusFilterChip;

// The customers' area requests in three tabs (new, seen, done), one card each with what the
// platform knows of coverage there, the contact, the time and the button that moves it on.
// A card acts on the status its list was read for, whichever tab is selected meanwhile; a
// refused move shows why.
class RequestsPage final : public AdminReadPage
{
    Q_OBJECT

public:
    RequestsPage(std::unique_ptr<AdminAreaRequestsCubit> cubit, QWidget *parent);
    ~RequestsPage() override;

    AdminAreaRequestsCubit &cubit() const { return *m_cubit; }
    int selectedTab() const { return m_selected; }
    const std::array<CusFilterChip *, 3> &tabs() const { return m_tabs; }
    void selectTab(int index);
    // Moves request id on to newStatus; a refusal shows why.
    QCoro::Task<void> moveOn(QString id, QString newStatus);

private:
    void follow();

    std::unique_ptr<AdminAreaRequestsCubit> m_cubit;
    std::array<CusFilterChip *, 3> m_tabs{};
    int m_selected = 0;
    Subscription m_subscription;
};

}  // namespace vorna
