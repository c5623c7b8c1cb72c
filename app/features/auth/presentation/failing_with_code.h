#pragma once

#include "core/network/api_exception.h"

#include <QCoro/QCoroTask>

#include <exception>

namespace vorna {

// The task's value, every failure turned into an ApiException: a server's as it is, any
// other carrying errorCodeOf it (its text, which messageCode shows as the generic error).
// For callers that await through Owner::attempt and show one snack for all failures.
template <typename T> QCoro::Task<T> failingWithCode(QCoro::Task<T> task)
{
    std::exception_ptr failure;
    try {
        T value = co_await task;
        co_return value;
    } catch (const ApiException &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    throw ApiException(0, errorCodeOf(failure), QString());
}

}  // namespace vorna
