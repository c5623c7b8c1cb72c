#pragma once

#include <array>

namespace vorna {

// The official month lengths of the Bikram Sambat calendar, a row of twelve months
// (Baisakh to Chaitra) per year from kBikramSambatFirstYear on. Year 2000 Baisakh 1 fell on
// 14 April 1943.
inline constexpr int kBikramSambatFirstYear = 2000;
inline constexpr int kBikramSambatYears = 91;

extern const std::array<std::array<int, 12>, kBikramSambatYears> kBikramSambatMonthLengths;

}  // namespace vorna
