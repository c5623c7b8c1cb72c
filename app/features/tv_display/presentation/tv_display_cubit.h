#pragma once

#include "features/tv_display/data/tv_display_repository.h"
#include "features/tv_display/presentation/tv_display_state.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <chrono>

namespace vorna {

// The TVs of one shop for the TV display page: the list, linking a TV by the code it shows
// (the list is read again once the TV had time to take the link) and removing one. A page
// without a dealer makes no request.
class TvDisplayCubit final : public Cubit<TvDisplayState>
{
public:
    static constexpr std::chrono::milliseconds kLinkSettle{6000};

    TvDisplayCubit(QString dealerId, TvDisplayRepository repository = {},
                   std::chrono::milliseconds settle = kLinkSettle);

    QCoro::Task<void> load();
    // text as typed: upper-cased, everything but A-Z and 0-9 dropped; six characters or
    // "tvCodeInvalid" without a request.
    QCoro::Task<void> link(QString text);
    QCoro::Task<void> revoke(QString displayId);

    // The code a typed text stands for.
    static QString normaliseCode(const QString &text);

private:
    QString m_dealerId;
    TvDisplayRepository m_repository;
    std::chrono::milliseconds m_settle;
    WriteIntent m_link;
    WriteIntent m_revoke;
};

}  // namespace vorna
