/*
 * Runs a loader at most once at a time and shares its outcome. load() joins the load kept in the
 * state or starts one; success stays there for later callers, while failure empties the place so
 * that the next call tries again.
 */
#include "deferred_library.h"

#include "core/bloc/owner.h"
#include "core/network/shared_result.h"

#include <exception>

namespace vorna {

struct DeferredLibrary::State
{
    Loader loader;
    std::shared_ptr<SharedResult<bool>> current;
    bool loaded = false;
};

namespace {

// Both pointers are taken by value, so the coroutine keeps the state alive while the loader runs.
QCoro::Task<void> runLoad(std::shared_ptr<DeferredLibrary::State> state,
                          std::shared_ptr<SharedResult<bool>> load)
{
    try {
        QCoro::Task<void> loading = state->loader();
        co_await loading;
    } catch (...) {
        // The place is emptied before the waiters hear of the failure, so one that retries at once
        // starts a new load.
        if (state->current == load)
            state->current.reset();
        load->fail(std::current_exception());
        co_return;
    }
    state->loaded = true;
    load->complete(true);
}

QCoro::Task<void> awaitLoad(std::shared_ptr<SharedResult<bool>> load)
{
    SharedAwaiter<bool> awaiter{std::move(load)};
    co_await awaiter;
}

}  // namespace

DeferredLibrary::DeferredLibrary(Loader loader)
    : m_state(std::make_shared<State>())
{
    m_state->loader = std::move(loader);
}

QCoro::Task<void> DeferredLibrary::load() const
{
    std::shared_ptr<SharedResult<bool>> current = m_state->current;
    if (!current) {
        current = std::make_shared<SharedResult<bool>>();
        // Stored before the launch, because a loader that fails at once resets it; the local
        // pointer still carries that failure to the caller.
        m_state->current = current;
        // A loader that ends at once has settled the load before it is awaited.
        launch(runLoad(m_state, current));
    }
    return awaitLoad(std::move(current));
}

bool DeferredLibrary::isLoaded() const
{
    return m_state->loaded;
}

QCoro::Task<void> DeferredLibrary::preloadAll(std::vector<DeferredLibrary> libraries)
{
    std::vector<QCoro::Task<void>> loads;
    loads.reserve(libraries.size());
    // All loads start before the first is awaited.
    for (const DeferredLibrary &library : libraries)
        loads.push_back(library.load());
    std::exception_ptr failure;
    for (QCoro::Task<void> &load : loads) {
        try {
            co_await load;
        } catch (...) {
            // Keeps the first failure in list order and still waits for the rest.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace vorna
