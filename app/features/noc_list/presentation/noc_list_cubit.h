#pragma once

#include "features/noc_list/api/noc_list_repository.h"
#include "features/noc_list/presentation/noc_list_state.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace vorna {

// The dealer's gas-buyers record for a range of days and the calendar it shows in. Starts on
// today in Bikram Sambat. Loads overlap freely and the one started last wins: a slow load
// that another replaced shows nothing, so the list always belongs to the range last chosen.
class NocListCubit final : public Cubit<NocListState>
{
public:
    using Today = std::function<QString()>;

    // today: "yyyy-MM-dd"; by default today in Nepal.
    NocListCubit(QString dealerId, NocListRepository repository = {}, Today today = {});

    QCoro::Task<void> load();
    QCoro::Task<void> selectPreset(NocRangePreset preset);
    QCoro::Task<void> selectCustom(QDate start, QDate end);
    // Only how dates show and which calendar the export uses, unless "This month" is chosen
    // (the months start on other days) or nothing is loaded: then the range is read again.
    QCoro::Task<void> setCalendar(NocCalendar calendar);
    // The file's bytes, or none when it failed, nothing is loaded or an export runs.
    QCoro::Task<std::optional<QByteArray>> exportFile(QString format);

private:
    QCoro::Task<void> loadRange(NocListRange range);

    QString m_dealerId;
    NocListRepository m_repository;
    Today m_today;
    quint64 m_generation = 0;
};

}  // namespace vorna
