#pragma once

#include "features/support/api/support_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace vorna {

struct SupportThreadsState final
{
    bool loading = true;
    // The code of the last failed load (errorCodeOf).
    std::optional<QString> errorCode{};
    // In the server's order; kept while a load runs.
    std::vector<SupportThreadModel> threads{};

    bool operator==(const SupportThreadsState &) const = default;
};

// The support page's holder: the user's threads as the server lists them.
class SupportThreadsCubit final : public Cubit<SupportThreadsState>
{
public:
    explicit SupportThreadsCubit(SupportRepository repository = {});

    // On opening, on retry and on coming back from a thread: through the memory cache.
    void load();
    // The pull: past the memory cache.
    QCoro::Task<void> reloadFresh();

private:
    QCoro::Task<void> runLoad(SupportRepository repository);

    SupportRepository m_repository;
    quint64 m_generation = 0;
};

}  // namespace vorna
