#pragma once

#include "features/linked/api/business_unlink.h"
#include "features/linked/data/repository/linked_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

namespace vorna {

class ConnectivityCheck;

// Leaving the business the account is linked to, the legacy way; one for the process.
class UnlinkCubit final : public Cubit<UnlinkState>, public BusinessUnlink
{
public:
    // connectivity null: the app's installed connectivity check.
    explicit UnlinkCubit(LinkedRepository repository = {},
                         ConnectivityCheck *connectivity = nullptr);

    void unlink(QString phoneNumber) override;
    const UnlinkState &unlinkState() const override { return state(); }
    Subscription listenUnlink(std::function<void(const UnlinkState &)> listener) override
    {
        return listen(std::move(listener));
    }

private:
    QCoro::Task<void> run(QString phoneNumber);
    QCoro::Task<bool> isOnline() const;

    LinkedRepository m_repository;
    ConnectivityCheck *m_connectivity;
};

}  // namespace vorna
