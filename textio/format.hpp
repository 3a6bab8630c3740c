// Number and text fields, laid out into a character buffer.
//
// Each number field is worked out once into a plan (sign, digits before the
// point, the optional leading zero, fraction digits, exponent) whose digits
// come from exact integer arithmetic, or from the value's exact decimal
// expansion for the rare values the integers cannot hold. One writer lays
// out every plan: it makes the one fit test, and a field too narrow for its
// value becomes w asterisks and returns false, so that the caller can report
// the output conversion error once. Exact ties round half away from zero.
//
// Every field is exactly max(w, 0) characters. The std::string forms append
// them; the char* forms write them at p, which must have room for them (record
// builders use these to lay out a whole line before handing it on).
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "textio/pow10.hpp"
#include "textio/text.hpp"

namespace textio {

// Aw: a shorter text right-aligned, a longer one cut to its first w characters.
void put_a(std::string& out, std::string_view text, int w);
inline void put_a(char* p, std::string_view text, int w);

// Iw.
bool put_i(std::string& out, std::int64_t value, int w);
inline bool put_i(char* p, std::int64_t value, int w);

// Fw.d of a single-precision value (its exact binary value is rounded).
bool put_f(std::string& out, float value, int w, int d);
inline bool put_f(char* p, float value, int w, int d);

// The free-format real: 15 columns.
constexpr int kListRealWidth = 15;
void put_list_real(std::string& out, float value);
void put_list_real(char* p, float value);

namespace detail {

// "00", "01", ... "99": two digits per division halves the divisions.
inline constexpr auto kDigitPairs = [] {
  struct Pairs {
    char c[200];
  } t{};
  for (int i = 0; i < 100; ++i) {
    t.c[2 * i] = static_cast<char>('0' + i / 10);
    t.c[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// Decimal digits of v > 0: the bit length times log10(2) gives the count
// or one less, and one comparison settles it.
template <class U>
int count_digits(U v) {
  const int t = (std::bit_width(v) * 1233) >> 12;
  const int count = t + (v >= kPow10<U>[t] ? 1 : 0);
  // Lets a caller that only asks "any digits?" skip the count.
  if (count < 1) __builtin_unreachable();
  return count;
}

// The two digits of v < 100, ending at end.
template <class U>
char* pair_back(char* end, U v) {
  end -= 2;
  std::memcpy(end, kDigitPairs.c + 2 * static_cast<std::size_t>(v), 2);
  return end;
}

// Exactly `count` digits of v < 10^count (leading zeros kept), written
// backwards so that they end at end; returns the first.
template <class U>
char* digits_back(char* end, U v, int count) {
  for (; count >= 4; count -= 4) {  // four at a time: fewer steps for a free-format real's six or seven
    const U rest = v / 10000;
    const auto four = static_cast<std::uint32_t>(v - rest * 10000);
    const std::uint32_t hi = four / 100;
    end = pair_back(end, four - hi * 100);
    end = pair_back(end, hi);
    v = rest;
  }
  if (count >= 2) {
    const U rest = v / 100;
    end = pair_back(end, v - rest * 100);
    v = rest;
  }
  if (count & 1) *--end = static_cast<char>('0' + v);
  return end;
}

// The digits of v, as many as it has (one for zero), ending at end.
template <class U>
char* digits_back(char* end, U v) {
  while (v >= 100) {
    const U rest = v / 100;
    end = pair_back(end, v - rest * 100);
    v = rest;
  }
  if (v >= 10) return pair_back(end, v);
  *--end = static_cast<char>('0' + v);
  return end;
}

// t rounded to an integer, exact ties away from zero; t must be non-negative
// and below U's limit. Both differences are exact, so the tie test is too
// (no library call, no rounding mode involved).
template <class U>
U round_half_away(double t) {
  auto n = static_cast<U>(t);
  if (t - static_cast<double>(n) >= 0.5) ++n;
  return n;
}

// n blanks at out, with fixed-size stores for a field's usual widths.
inline void blanks(char* out, std::size_t n) {
  constexpr char kRun[] = "                ";
  if (n >= 16) {
    for (std::size_t i = 0; i + 16 < n; i += 16) std::memcpy(out + i, kRun, 16);
    std::memcpy(out + n - 16, kRun, 16);
  } else if (n >= 8) {
    std::memcpy(out, kRun, 8);
    std::memcpy(out + n - 8, kRun, 8);
  } else if (n >= 4) {
    std::memcpy(out, kRun, 4);
    std::memcpy(out + n - 4, kRun, 4);
  } else if (n > 0) {
    out[0] = ' ';  // 1 to 3 blanks: these three stores cover them
    out[n / 2] = ' ';
    out[n - 1] = ' ';
  }
}

// A number field as it shows, from the left: worked out once per value, so
// that its length is known before a character is written.
struct Plan {
  bool negative = false;
  int digits_before_point = 0;  // none when the whole part is zero
  bool leading_zero = false;    // a whole part of zero shows its 0
  bool point = false;           // Iw has none
  int fraction_digits = 0;
  int exponent_digits = 0;  // none: no exponent part
  int exponent = 0;

  constexpr int length() const {
    return (negative ? 1 : 0) + digits_before_point + (leading_zero ? 1 : 0) + (point ? 1 : 0) + fraction_digits +
           (exponent_digits != 0 ? 2 + exponent_digits : 0);
  }
};

// A plan's digits as two integers: the whole part (digits_before_point
// digits, or its 0) and the fraction (below 10^fraction_digits).
template <class U>
struct IntegerDigits {
  U whole;
  U fraction;
  char* whole_back(char* end) const { return digits_back(end, whole); }
  char* fraction_back(char* end, int count) const { return digits_back(end, fraction, count); }
};

// The digits of a whole number below 10^4, with four columns to spare before
// the end of its field, laid out as the bytes of one word (the first
// character lowest) with no branch on its length: a data-driven branch per
// digit is what the branch predictor misses on real values, millions of
// times a run.
struct FourDigits {
  std::uint32_t whole;
  char* whole_back(char* end) const {
    static_assert(std::endian::native == std::endian::little, "the characters are laid out as a word");
    const std::uint32_t hi = whole / 100;
    std::uint16_t pairs[2];
    std::memcpy(&pairs[0], kDigitPairs.c + 2 * hi, 2);
    std::memcpy(&pairs[1], kDigitPairs.c + 2 * (whole - hi * 100), 2);
    std::uint32_t word;
    std::memcpy(&word, pairs, 4);
    const unsigned zeros = (whole < 10 ? 1u : 0u) + (whole < 100 ? 1u : 0u) + (whole < 1000 ? 1u : 0u);
    const std::uint32_t blank = (std::uint32_t{1} << (8 * zeros)) - 1;  // the leading zeros' bytes
    word = (word & ~blank) | (0x20202020u & blank);
    std::memcpy(end - 4, &word, 4);
    return end - 4 + zeros;
  }
  char* fraction_back(char* end, int) const { return end; }
};

template <class U>
struct Number {
  Plan plan;
  IntegerDigits<U> digits;
};

// Iw: a zero shows as the leading zero.
template <class U>
constexpr Number<U> i_number(bool negative, U magnitude) {
  return {{.negative = negative,
           .digits_before_point = magnitude != 0 ? count_digits(magnitude) : 0,
           .leading_zero = magnitude == 0},
          {magnitude, 0}};
}

// Fw.d: the 0 before the point of a value below one shows where the field
// has room for it.
constexpr Plan f_plan(bool negative, int digits_before_point, int d, int w) {
  Plan plan{.negative = negative, .digits_before_point = digits_before_point, .point = true, .fraction_digits = d};
  plan.leading_zero = digits_before_point == 0 && plan.length() < w;
  return plan;
}

// Fw.d of round(|value| * 10^d) = scaled.
template <class U>
constexpr Number<U> f_number(bool negative, U scaled, int d, int w) {
  const U whole = scaled / kPow10<U>[d];
  return {f_plan(negative, whole != 0 ? count_digits(whole) : 0, d, w), {whole, scaled - whole * kPow10<U>[d]}};
}

// The one fit test, and the one place a field overflows: false, with the
// w columns at out filled with asterisks, when `length` characters do not fit.
inline bool fits(char* out, int w, int length) {
  if (length <= w) [[likely]]
    return true;
  if (w > 0) std::memset(out, '*', static_cast<std::size_t>(w));
  return false;
}

// Lays out a plan that fits its w columns, backwards from their end.
// Digits provides whole_back and fraction_back.
template <class Digits>
inline void lay_out(char* out, int w, const Plan& plan, const Digits& digits) {
  blanks(out, static_cast<std::size_t>(w));
  char* p = out + w;
  if (plan.exponent_digits != 0) {
    const auto magnitude = static_cast<std::uint32_t>(plan.exponent < 0 ? -plan.exponent : plan.exponent);
    p = digits_back(p, magnitude, plan.exponent_digits);
    *--p = plan.exponent < 0 ? '-' : '+';
    *--p = 'E';
  }
  p = digits.fraction_back(p, plan.fraction_digits);
  if (plan.point) *--p = '.';
  if (plan.digits_before_point != 0 || plan.leading_zero) p = digits.whole_back(p);
  if (plan.negative) *--p = '-';
}

// The one writer of number fields. The fronts below call lay_out straight
// for the values whose bounds already show that they fit.
template <class Digits>
inline bool write_number(char* out, int w, const Plan& plan, const Digits& digits) {
  if (!fits(out, w, plan.length())) return false;
  lay_out(out, w, plan, digits);
  return true;
}

// The fields the fronts below leave.
bool put_i_any(char* p, std::int64_t value, int w);
bool put_f_any(char* p, float value, int w, int d);

}  // namespace detail

inline void put_a(char* p, std::string_view text, int w) {
  if (w <= 0) return;
  const auto width = static_cast<std::size_t>(w);
  const std::size_t shown = text.size() < width ? text.size() : width;
  detail::blanks(p, width - shown);
  copy_text(p + (width - shown), text.data(), shown);
}

// Days, steps, years, station numbers: below 10^4 in five columns or more,
// which always fit, inline.
inline bool put_i(char* p, std::int64_t value, int w) {
  if (w >= 5 && value > -10000 && value < 10000) {
    const auto n = detail::i_number(value < 0, static_cast<std::uint32_t>(value < 0 ? -value : value));
    detail::lay_out(p, w, n.plan, detail::FourDigits{n.digits.whole});
    return true;
  }
  return detail::put_i_any(p, value, w);
}

// The tables' cells: two decimals, below 10^4 in eight columns or more,
// which always fit, inline (and a division by a constant).
inline bool put_f(char* p, float value, int w, int d) {
  if (d == 2 && w >= 8) {
    const double scaled = std::fabs(static_cast<double>(value)) * 100.0;
    if (scaled < 999999.0) {  // also not NaN; rounds to at most 9999.99
      const auto n = detail::f_number(value < 0.0f, detail::round_half_away<std::uint32_t>(scaled), 2, w);
      detail::lay_out(p, w, n.plan, n.digits);
      return true;
    }
  }
  return detail::put_f_any(p, value, w, d);
}

}  // namespace textio
