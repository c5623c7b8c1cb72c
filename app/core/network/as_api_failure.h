#pragma once

#include "api_exception.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace vorna {

// The task with any other failure (an answer of the wrong kind, say) turned into an
// ApiException whose code is the failure's text, so that a screen's Outcome shows it as
// "Something went wrong" instead of losing it.
template <typename T> QCoro::Task<T> asApiFailure(QCoro::Task<T> task)
{
    std::optional<ApiException> failure;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await task;
        } catch (const ApiException &) {
            throw;
        } catch (const std::exception &) {
            failure.emplace(0, errorCodeOf(std::current_exception()), QString());
        }
        if (failure)
            throw *failure;
    } else {
        std::optional<T> value;
        try {
            value.emplace(co_await task);
        } catch (const ApiException &) {
            throw;
        } catch (const std::exception &) {
            failure.emplace(0, errorCodeOf(std::current_exception()), QString());
        }
        if (failure)
            throw *failure;
        co_return std::move(*value);
    }
}

}  // namespace vorna
