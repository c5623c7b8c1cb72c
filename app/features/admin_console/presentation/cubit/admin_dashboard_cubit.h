#pragma once

#include "features/admin_console/api/admin_ops_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>
#include <utility>

namespace vorna {

// A range of whole days, both ends in it.
struct DashboardRange final
{
    QDate start;
    QDate end;

    bool operator==(const DashboardRange &) const = default;
};

// The dashboard's selection and its last answer. Not compared: every emit is published.
struct AdminDashboardState final
{
    int presetDays = 30;
    // Set: wins over presetDays.
    std::optional<DashboardRange> custom{};
    bool loading = false;
    // The last answer that arrived for a selection still current when it came.
    std::optional<AdminDashboardModel> data{};
    std::optional<QString> errorCode{};

    struct Change
    {
        std::optional<int> presetDays{};
        std::optional<DashboardRange> custom{};
        bool clearCustom = false;
        std::optional<bool> loading{};
        std::optional<AdminDashboardModel> data{};
        std::optional<QString> errorCode{};
        bool clearError = false;
    };
    // data is replaced, never cleared.
    AdminDashboardState copyWith(Change change) const;
};

// The platform's figures for a preset of days ending today or a custom range. Only the
// answer for the selection in force is applied: an answer for a selection changed since is
// dropped, whichever order the answers come in. A failed load keeps the figures of the
// last answer, which name their own range.
class AdminDashboardCubit final : public Cubit<AdminDashboardState>
{
public:
    explicit AdminDashboardCubit(AdminOpsRepository repository = {});

    // The days of the current selection: a preset counts calendar days back from today on
    // the app's clock, so a clock change within the range moves no end.
    DashboardRange range() const;

    QCoro::Task<void> load(bool fresh = false);
    QCoro::Task<void> selectPreset(int days);
    QCoro::Task<void> selectCustom(DashboardRange range);

private:
    AdminOpsRepository m_repository;
    int m_generation = 0;
};

}  // namespace vorna
