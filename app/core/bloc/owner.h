#pragma once

#include "lifetime_guard.h"

#include "core/network/api_exception.h"

#include <QCoro/QCoroTask>

#include <cstddef>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace vorna {

// What an awaited call ended with: its value, or the ApiException it failed with.
template <typename T> class Outcome final
{
public:
    Outcome(T value)
        : m_result(std::in_place_index<0>, std::move(value))
    {}
    Outcome(ApiException error)
        : m_result(std::in_place_index<1>, std::move(error))
    {}

    bool ok() const { return m_result.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T &value() & { return std::get<0>(m_result); }
    const T &value() const & { return std::get<0>(m_result); }
    T &&value() && { return std::get<0>(std::move(m_result)); }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }

    // Only when !ok().
    const ApiException &error() const { return std::get<1>(m_result); }

private:
    std::variant<T, ApiException> m_result;
};

template <> class Outcome<void> final
{
public:
    Outcome() = default;
    Outcome(ApiException error)
        : m_error(std::move(error))
    {}

    bool ok() const { return !m_error; }
    explicit operator bool() const { return ok(); }
    const ApiException &error() const { return *m_error; }

private:
    std::optional<ApiException> m_error;
};

// Thrown into a coroutine that resumes after its owner is gone; launch() ends it quietly.
class OwnerGone final : public std::exception
{
public:
    const char *what() const noexcept override { return "the owner of the coroutine is gone"; }
};

// The one way a page or holder awaits: the owner is pinned by a guard, and every awaited
// call ends the coroutine (OwnerGone) when the owner is gone by the time it completes, so
// the code after a co_await may use the owner freely.
//
//     void OrdersCubit::load() { launch(loadOrders()); }
//
//     QCoro::Task<void> OrdersCubit::loadOrders()
//     {
//         const Owner owner = this->owner();
//         const OrdersRepository repository = m_repository.ownedBy(owner);
//         auto orders = co_await owner.attempt(repository.list());
//         if (!orders)
//             co_return emit(OrdersState::failed(orders.error().code()));
//         emit(OrdersState::loaded(std::move(orders).value()));
//     }
//
// Values the call needs beyond its own arguments (a repository held by a shared pointer)
// are passed as pins: they stay alive until the call completes.
//
// The reads are the owner's when it is handed to them: a repository or client copied with
// ownedBy(owner) starts GETs that end in flight once the owner is gone and nobody else
// waits for the same read, so the server's answer is never processed; a holder's end with
// the holder, a page's with the page. Nothing records the owner on the side: a read that
// is not handed it is nobody's and runs to its end.
//
// Writes run to their end whoever their owner is.
class Owner final
{
public:
    // A page or any other object: alive while it exists.
    explicit Owner(const QObject *object)
        : m_guard(object)
    {}
    // A holder: alive while its lifetime token exists (Cubit::owner()).
    explicit Owner(LifetimeGuard guard)
        : m_guard(std::move(guard))
    {}

    bool alive() const { return m_guard.alive(); }
    // The owner of the reads handed it (ApiServiceV2::ownedBy, ApiRepository::ownedBy).
    operator ReadOwner() const { return m_guard.reads(); }

    // The task's value; its exceptions pass through while the owner lives.
    template <typename T, typename... Pins>
    QCoro::Task<T> call(QCoro::Task<T> task, Pins... pins) const
    {
        return awaitFor(m_guard, std::move(task), std::move(pins)...);
    }

    // The task's value or its ApiException as a value; other exceptions pass through while
    // the owner lives.
    template <typename T, typename... Pins>
    QCoro::Task<Outcome<T>> attempt(QCoro::Task<T> task, Pins... pins) const
    {
        return attemptFor(m_guard, std::move(task), std::move(pins)...);
    }

private:
    static void ensureAlive(const LifetimeGuard &guard)
    {
        if (!guard)
            throw OwnerGone();
    }

    // Static, with every argument by value: nothing here refers to the Owner once the
    // coroutine has suspended, and the pins live in the coroutine's frame until it ends.
    template <typename T, typename... Pins>
    static QCoro::Task<T> awaitFor(LifetimeGuard guard, QCoro::Task<T> task,
                                   [[maybe_unused]] Pins... pins)
    {
        // A failure that arrives after the owner is gone ends the coroutine too: the
        // caller's handler would touch the owner.
        std::exception_ptr failure;
        if constexpr (std::is_void_v<T>) {
            try {
                co_await task;
            } catch (...) {
                failure = std::current_exception();
            }
            ensureAlive(guard);
            if (failure)
                std::rethrow_exception(failure);
        } else {
            std::optional<T> value;
            try {
                value.emplace(co_await task);
            } catch (...) {
                failure = std::current_exception();
            }
            ensureAlive(guard);
            if (failure)
                std::rethrow_exception(failure);
            co_return std::move(*value);
        }
    }

    template <typename T, typename... Pins>
    static QCoro::Task<Outcome<T>> attemptFor(LifetimeGuard guard, QCoro::Task<T> task,
                                              [[maybe_unused]] Pins... pins)
    {
        std::exception_ptr failure;
        std::optional<ApiException> apiFailure;
        std::optional<Outcome<T>> outcome;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                outcome.emplace();
            } else {
                outcome.emplace(co_await task);
            }
        } catch (const ApiException &error) {
            apiFailure.emplace(error);
        } catch (...) {
            failure = std::current_exception();
        }
        ensureAlive(guard);
        if (failure)
            std::rethrow_exception(failure);
        if (apiFailure)
            co_return Outcome<T>(std::move(*apiFailure));
        co_return std::move(*outcome);
    }

    LifetimeGuard m_guard;
};

// The task with every failure as an ApiException: any other error (a document a strict
// reader refused) counts as one with its code (errorCodeOf), so that attempt() sees it.
template <typename T> QCoro::Task<T> asApiFailure(QCoro::Task<T> task)
{
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            co_return;
        } else {
            T value = co_await task;
            co_return value;
        }
    } catch (const ApiException &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    throw ApiException(0, errorCodeOf(failure), QString());
}

// Starts a coroutine that nobody awaits (a holder's load, a page's action): it ends
// quietly when its owner is gone, and any other exception is logged instead of reaching
// the event loop, which would end the process.
void launch(QCoro::Task<void> task);

// The launched coroutines that have not ended yet (suspended ones included): a test waits
// for none to be left before it tears the process state down.
std::size_t launchedRunning();

}  // namespace vorna
