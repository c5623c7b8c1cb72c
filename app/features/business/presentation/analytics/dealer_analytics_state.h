#pragma once

#include "features/business/data/models/dealer_analytics_model.h"

#include <QString>

#include <variant>

namespace vorna {

struct DealerAnalyticsInitial final
{
    bool operator==(const DealerAnalyticsInitial &) const = default;
};
struct DealerAnalyticsLoading final
{
    bool operator==(const DealerAnalyticsLoading &) const = default;
};
struct DealerAnalyticsLoaded final
{
    DealerAnalyticsModel model;
    bool operator==(const DealerAnalyticsLoaded &) const = default;
};
struct DealerAnalyticsError final
{
    QString code;
    bool operator==(const DealerAnalyticsError &) const = default;
};

// The analytics of one window: every state carries the range it belongs to.
struct DealerAnalyticsState final
{
    AnalyticsRange range = AnalyticsRange::weekly;
    std::variant<DealerAnalyticsInitial, DealerAnalyticsLoading, DealerAnalyticsLoaded,
                 DealerAnalyticsError>
        phase{};
    // Counts every emitted state, so that each one is new to the listeners.
    int serial = 0;

    template <typename T> bool is() const { return std::holds_alternative<T>(phase); }
    template <typename T> const T *as() const { return std::get_if<T>(&phase); }
    bool operator==(const DealerAnalyticsState &) const = default;
};

}  // namespace vorna
