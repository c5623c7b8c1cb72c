#pragma once

#include "features/linked/data/repository/linked_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/variant_state.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <QString>

namespace vorna {

class ConnectivityCheck;

struct LinkedInitial final
{
};
struct LinkedLoading final
{
};
// The server sent the member a code.
struct LinkedOtpSuccess final
{
};
// The code was right: the member is linked.
struct LinkedSuccess final
{
};
// The code request failed.
struct LinkedError final
{
    QString message;
};
// The code was refused, or its answer lost.
struct LinkedOTPError final
{
    QString message;
};

using LinkedState = VariantState<LinkedInitial, LinkedLoading, LinkedOtpSuccess, LinkedSuccess,
                                 LinkedError, LinkedOTPError>;

// A business linking a member's phone by one-time code. Offline an operation does nothing
// and answers false, so that the page can say so; a press while the same request runs sends
// nothing.
class LinkedCubit final : public Cubit<LinkedState>
{
public:
    explicit LinkedCubit(LinkedRepository repository = {},
                         ConnectivityCheck *connectivity = nullptr);

    // phoneNumber: the ten digits of the member's mobile.
    QCoro::Task<bool> sendOtp(QString locale, QString phoneNumber);
    QCoro::Task<bool> link(QString phoneNumber, QString token);

private:
    QCoro::Task<bool> isOnline() const;

    LinkedRepository m_repository;
    ConnectivityCheck *m_connectivity;
    WriteIntent m_codeRequest;
    WriteIntent m_linking;
};

}  // namespace vorna
