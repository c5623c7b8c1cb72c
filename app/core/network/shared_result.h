/*
 * Lets several coroutines await one outcome. Early waiters are queued and resumed inside complete
 * or fail, one after another on the caller's stack; later ones read the stored outcome without
 * suspending. There is no locking, so all calls belong on one thread.
 */
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vorna {

// A result that several coroutines wait for; the first caller completes it.
template <typename T> class SharedResult final
{
public:
    bool await_ready() const noexcept { return m_done; }
    void await_suspend(std::coroutine_handle<> waiter) { m_waiters.push_back(waiter); }
    T await_resume() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
        // Each waiter gets its own copy, so T must be copyable.
        return *m_value;
    }

    void complete(T value)
    {
        m_value.emplace(std::move(value));
        finish();
    }
    void fail(std::exception_ptr error)
    {
        m_error = std::move(error);
        finish();
    }

private:
    void finish()
    {
        m_done = true;
        // With m_done already set, a waiter that awaits again does not queue. The local list lets
        // the loop finish even if a waiter releases this object.
        const auto waiters = std::exchange(m_waiters, {});
        for (const auto waiter : waiters)
            waiter.resume();
    }

    bool m_done = false;
    std::optional<T> m_value;
    std::exception_ptr m_error;
    std::vector<std::coroutine_handle<>> m_waiters;
};

// Holds the awaited result alive while a waiter reads it.
template <typename T> struct SharedAwaiter
{
    std::shared_ptr<SharedResult<T>> result;
    bool await_ready() const noexcept { return result->await_ready(); }
    void await_suspend(std::coroutine_handle<> waiter) { result->await_suspend(waiter); }
    T await_resume() const { return result->await_resume(); }
};

}  // namespace vorna
