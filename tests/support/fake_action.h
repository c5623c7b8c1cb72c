#pragma once

#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <QList>

#include <chrono>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace vorna::test {

// The far side of an asynchronous action that a widget hands its work to (submit, send,
// save): records the arguments of every call, takes its time on the clock in force (a
// FakeClock in tests), then succeeds, or throws std::runtime_error while failing.
template <typename... Args> class FakeAction final
{
public:
    explicit FakeAction(std::chrono::milliseconds duration)
        : m_duration(duration)
    {}

    // The callback to give the widget; the action must outlive the calls it starts.
    std::function<QCoro::Task<void>(Args...)> callback()
    {
        return [this](Args... args) { return run(std::move(args)...); };
    }

    void setFailing(bool failing) { m_failing = failing; }
    std::size_t callCount() const { return m_calls.size(); }
    // Argument I of every call, in call order.
    template <std::size_t I> auto arguments() const
    {
        QList<std::tuple_element_t<I, std::tuple<Args...>>> values;
        for (const auto &call : m_calls)
            values << std::get<I>(call);
        return values;
    }

private:
    QCoro::Task<void> run(Args... args)
    {
        m_calls.emplace_back(std::move(args)...);
        co_await Clock::current().sleep(m_duration);
        if (m_failing)
            throw std::runtime_error("the action failed");
    }

    std::chrono::milliseconds m_duration;
    bool m_failing = false;
    std::vector<std::tuple<Args...>> m_calls;
};

}  // namespace vorna::test
