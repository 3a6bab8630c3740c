// Powers of ten for the number fields and the number reads.
#pragma once

#include <limits>

namespace textio::detail {

// How many powers of ten, from 10^0 up, T holds exactly. A power 10^k =
// 2^k x 5^k of a binary floating type is exact while 5^k fits its
// significand: 10^10 in a float, 10^22 in a double.
template <class T>
constexpr int exact_powers_of_ten() {
  if constexpr (std::numeric_limits<T>::is_integer) {
    return std::numeric_limits<T>::digits10 + 1;
  } else {
    static_assert(std::numeric_limits<T>::radix == 2 && std::numeric_limits<T>::digits < 64);
    const unsigned long long significand = 1ULL << std::numeric_limits<T>::digits;
    int count = 0;
    for (unsigned long long five = 1; five <= significand; five *= 5) ++count;
    return count;
  }
}

// 10^0, 10^1, ...: every power of ten T holds exactly, and no more.
template <class T>
struct PowersOfTen {
  static constexpr int size = exact_powers_of_ten<T>();
  T v[size];
  constexpr T operator[](int i) const { return v[i]; }
};

template <class T>
inline constexpr PowersOfTen<T> kPow10 = [] {
  PowersOfTen<T> table{};
  T power = 1;
  for (int i = 0; i < table.size; ++i) {
    table.v[i] = power;
    if (i + 1 < table.size) power *= 10;  // the last power has no exact successor
  }
  return table;
}();

}  // namespace textio::detail
