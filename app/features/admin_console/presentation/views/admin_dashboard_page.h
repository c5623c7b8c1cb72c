#pragma once

#include "features/admin_console/presentation/cubit/admin_dashboard_cubit.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vorna {

class CusFilterChip;
class KitText;

// The administrator's first tab: for a preset of days or a custom range, what needs
// attention now, orders, fees, sales and new customers against the period before, orders per
// day and fees per week, customers and merchants, and the demand where no merchant serves
// yet. Figures lead to the screens that act on them once those exist. While a reload runs or
// after it failed the last figures stay, labelled with the range they are for, and a failure
// says so with a Retry.
class AdminDashboardPage final : public QWidget
{
    Q_OBJECT

public:
    AdminDashboardPage(std::unique_ptr<AdminDashboardCubit> cubit, QWidget *parent);
    ~AdminDashboardPage() override;

    AdminDashboardCubit &cubit() const { return *m_cubit; }
    // The range chips: today, 7, 30 and 90 days, custom.
    const std::array<CusFilterChip *, 5> &chips() const { return m_chips; }
    // What the body shows: "error", "loading" or "data".
    QString shownBody() const { return m_shown; }
    // The overdue row's value, the Orders tile's change line and the error over the figures;
    // null when not shown.
    KitText *overdueValue() const { return m_overdue; }
    KitText *ordersChange() const { return m_ordersChange; }
    KitText *staleError() const { return m_staleError; }

    // "Rs " and the value rounded to a whole rupee, grouped in the language's digits.
    static QString rupees(const QWidget *context, double value);
    // A day text without its year, in the language's case.
    static QString shortDay(const QWidget *context, const QString &day);
    // The change against previous in percent; none when previous is not above zero.
    static std::optional<double> delta(double current, double previous);
    // "▲ 12% vs the period before", or "▼" for a fall.
    static QString changeLine(const QWidget *context, double change);

    QCoro::Task<void> pickCustom();

private:
    void follow();
    void buildData(const AdminDashboardModel &data);
    QCoro::Task<void> refresh();

    std::unique_ptr<AdminDashboardCubit> m_cubit;
    std::array<CusFilterChip *, 5> m_chips{};
    QVBoxLayout *m_body;
    QString m_shown;
    KitText *m_overdue = nullptr;
    KitText *m_ordersChange = nullptr;
    KitText *m_staleError = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
