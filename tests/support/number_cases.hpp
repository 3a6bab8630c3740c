// Number texts and what a free-format read makes of them, for each kind of
// number target: shared by the general read's tests and the daily line's,
// whose fast path must give the same.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace testsupport {

// Status 0 with the value, or the failure (59 not a number, 64 out of range)
// of a value given on its own; a free-format read of the empty text finds no
// value at all.
struct RealCase {
  std::string text;
  int st32;
  float f32;
  int st64;
  double f64;
};

struct IntegerCase {
  std::string text;
  int st16;
  int st32;
  std::int32_t value;
};

inline std::string zeros(std::size_t n) { return std::string(n, '0'); }

inline std::vector<RealCase> real_cases() {
  constexpr float fmax = std::numeric_limits<float>::max();
  constexpr float ftiny = std::numeric_limits<float>::denorm_min();
  constexpr double dtiny = std::numeric_limits<double>::denorm_min();
  return {
      // The usual forms.
      {"1e3", 0, 1000.0f, 0, 1000.0},
      {"1E3", 0, 1000.0f, 0, 1000.0},
      {"1.5E-2", 0, 0.015f, 0, 0.015},
      {"+3.5e+1", 0, 35.0f, 0, 35.0},
      {".5", 0, 0.5f, 0, 0.5},
      {"5.", 0, 5.0f, 0, 5.0},
      {"+5", 0, 5.0f, 0, 5.0},
      {"-0", 0, -0.0f, 0, -0.0},
      {"-0.0e7", 0, -0.0f, 0, -0.0},
      {"0e99999999999999999999", 0, 0.0f, 0, 0.0},
      {"16777217", 0, 16777216.0f, 0, 16777217.0},  // a tie: to even
      // D and other letters are no exponent; an exponent needs its digits.
      {"1d3", 59, 0, 59, 0},
      {"1D3", 59, 0, 59, 0},
      {"1.5D2", 59, 0, 59, 0},
      {"1q3", 59, 0, 59, 0},
      {"1e", 59, 0, 59, 0},
      {"1E+", 59, 0, 59, 0},
      {"1e-", 59, 0, 59, 0},
      {"e5", 59, 0, 59, 0},
      {".", 59, 0, 59, 0},
      {"1.2.3", 59, 0, 59, 0},
      {"--1", 59, 0, 59, 0},
      {"nan", 59, 0, 59, 0},
      {"inf", 59, 0, 59, 0},
      {"0x10", 59, 0, 59, 0},
      {"", 59, 0, 59, 0},
      // Any length: the digits all count, however many.
      {zeros(127) + "5", 0, 5.0f, 0, 5.0},
      {"-" + zeros(300) + "5.25", 0, -5.25f, 0, -5.25},
      {"0." + zeros(200) + "5e201", 0, 5.0f, 0, 5.0},
      {"1" + zeros(400) + "e-400", 0, 1.0f, 0, 1.0},
      {"16777217." + zeros(200) + "1", 0, 16777218.0f, 0, 16777217.0},  // just past the tie
      // Above the largest finite value: out of range.
      {"3.4028235e38", 0, fmax, 0, 3.4028235e38},
      {"3.4028236e38", 64, 0, 0, 3.4028236e38},
      {"1e39", 64, 0, 0, 1e39},
      {"1e400", 64, 0, 64, 0},
      {"-1e400", 64, 0, 64, 0},
      {"1e99999999999999999999", 64, 0, 64, 0},
      {"0." + zeros(400) + "1e500", 64, 0, 0, 1e99},
      // Below the smallest: the nearest value held, zero of its sign or a subnormal.
      {"1e-46", 0, 0.0f, 0, 1e-46},
      {"-1e-46", 0, -0.0f, 0, -1e-46},
      {"7.006492321624085e-46", 0, 0.0f, 0, 7.006492321624085e-46},   // just below half the least
      {"7.006492321624086e-46", 0, ftiny, 0, 7.006492321624086e-46},  // just above
      {"1e-45", 0, ftiny, 0, 1e-45},
      {"1e-40", 0, 1e-40f, 0, 1e-40},
      {"1.1754942e-38", 0, 1.1754942e-38f, 0, 1.1754942e-38},
      {"1e-400", 0, 0.0f, 0, 0.0},
      {"-1e-400", 0, -0.0f, 0, -0.0},
      {"2.4703282292062327e-324", 0, 0.0f, 0, 0.0},
      {"2.4703282292062328e-324", 0, 0.0f, 0, dtiny},
      {"4.9e-324", 0, 0.0f, 0, dtiny},
      {"-1e-99999999999999999999", 0, -0.0f, 0, -0.0},
      {"1" + zeros(400) + "e-500", 0, 0.0f, 0, 1e-100},
      {"-0." + zeros(400) + "1e300", 0, -0.0f, 0, -1e-101},
  };
}

inline std::vector<IntegerCase> integer_cases() {
  return {
      {"2010", 0, 0, 2010},
      {"+07", 0, 0, 7},
      {"-0", 0, 0, 0},
      {"32767", 0, 0, 32767},
      {"-32768", 0, 0, -32768},
      {"32768", 64, 0, 32768},
      {"2147483647", 64, 0, 2147483647},
      {"-2147483648", 64, 0, -2147483647 - 1},
      {"2147483648", 64, 64, 0},
      {"-2147483649", 64, 64, 0},
      {"99999999999999999999", 64, 64, 0},
      {zeros(127) + "5", 0, 0, 5},
      {"-" + zeros(200) + "7", 0, 0, -7},
      {"+" + zeros(130), 0, 0, 0},
      {zeros(130) + "32767", 0, 0, 32767},
      {zeros(130) + "32768", 64, 0, 32768},
      {zeros(130) + "2147483648", 64, 64, 0},
      {"1" + zeros(130), 64, 64, 0},
      {"1e3", 59, 59, 0},
      {"1d3", 59, 59, 0},
      {"5051.0", 59, 59, 0},
      {"1.5", 59, 59, 0},
      {"+", 59, 59, 0},
      {"-", 59, 59, 0},
      {"x1", 59, 59, 0},
      {"a", 59, 59, 0},
      {"1_2", 59, 59, 0},
      {"", 59, 59, 0},
  };
}

}  // namespace testsupport
