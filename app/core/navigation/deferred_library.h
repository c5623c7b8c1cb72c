#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <vector>

namespace vorna {

// A library of pages loaded on demand: one load at a time, shared by everyone who waits
// for it; loaded once for the process. A failed load is forgotten, so the next load()
// starts a new one. A cheap handle: copies share the library.
class DeferredLibrary final
{
public:
    // Starts loading the library; completes when it is usable, throws when it cannot be.
    using Loader = std::function<QCoro::Task<void>()>;

    explicit DeferredLibrary(Loader loader);

    // The current load, started by this call when none runs or has succeeded.
    QCoro::Task<void> load() const;
    bool isLoaded() const;

    // Starts load() of every library at once; completes when all have, fails (after all
    // have ended) with the first failure.
    static QCoro::Task<void> preloadAll(std::vector<DeferredLibrary> libraries);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

}  // namespace vorna
