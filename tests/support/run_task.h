#pragma once

#include "wait_for_events.h"

#include <QCoro/QCoroTask>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace vorna::test {

namespace detail {

template <typename T>
QCoro::Task<void> drive(QCoro::Task<T> &task, std::optional<T> &result, std::exception_ptr &error,
                        bool &done, std::optional<QEventLoop> &loop)
{
    try {
        result.emplace(co_await task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    // A task that finished without suspending never made the loop.
    if (loop)
        loop->quit();
}

inline QCoro::Task<void> drive(QCoro::Task<void> &task, std::exception_ptr &error, bool &done,
                               std::optional<QEventLoop> &loop)
{
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    // A task that finished without suspending never made the loop.
    if (loop)
        loop->quit();
}

}  // namespace detail

// Runs a coroutine to completion, on a nested event loop once it suspends, and returns its
// result, or rethrows what it threw.
template <typename T> T runTask(QCoro::Task<T> task)
{
    std::optional<QEventLoop> loop;
    bool done = false;
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        auto driver = detail::drive(task, error, done, loop);
        if (!done)
            loop.emplace().exec();
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<T> result;
        auto driver = detail::drive(task, result, error, done, loop);
        if (!done)
            loop.emplace().exec();
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }
}

// Processes events until the predicate holds or the time is up; true when it holds. The
// default is generous: a loaded machine under the sanitizers is slow, and a wait that holds
// ends as soon as it does.
inline bool waitUntil(const std::function<bool()> &predicate,
                      std::chrono::milliseconds timeout = std::chrono::seconds(30))
{
    QDeadlineTimer deadline(timeout);
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        waitForEvents(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace vorna::test
