#pragma once

#include <QString>

#include <array>

namespace vorna {

// The refill reminder's intervals: the fixed choices, and what a typed number of days reads
// as.
namespace reminder_interval {

inline constexpr std::array<int, 4> kFixedDays{7, 14, 21, 30};
// The drop-down's value for "Custom".
inline constexpr int kCustom = 0;
inline constexpr int kDefaultDays = 30;
inline constexpr int kMaxDays = 365;

// The entry shown selected for days: days itself when it is a fixed choice, else kCustom.
int entryFor(int days);
// A typed number of days: a whole number clamped to 0..365; anything else is 30.
int parseDays(const QString &text);

}  // namespace reminder_interval
}  // namespace vorna
