#pragma once

#include "features/feedback/data/feedback_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

namespace vorna {

class ConnectivityCheck;

// No value equality: each submission's end is told, even a second alike.
struct FeedbackState final
{
    enum class Kind { initial, loading, success, error };

    Kind kind = Kind::initial;
    // For error: the failure's code, for messageCode.
    QString message{};
};

// What a submission ended with, for the overlay that sent it.
enum class FeedbackEnd { offline, sent, failed, busy };

// The feedback holder every page shares: one upload at a time, nothing sent while offline.
class FeedbackCubit final : public Cubit<FeedbackState>
{
public:
    static constexpr bool keptAcrossUsers = true;

    // connectivity: null for the installed check.
    explicit FeedbackCubit(FeedbackRepository repository = {},
                           ConnectivityCheck *connectivity = nullptr);

    QCoro::Task<FeedbackEnd> feedback(FeedbackModal modal);

private:
    FeedbackRepository m_repository;
    ConnectivityCheck *m_connectivity;
    WriteIntent m_upload;
};

}  // namespace vorna
