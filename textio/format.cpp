#include "textio/format.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace textio {

using detail::IntegerDigits;
using detail::kPow10;
using detail::Plan;
using detail::write_number;

namespace {

// A plan's digits as text: the rare values the integers cannot hold, whose
// digits come from the exact decimal expansion.
struct DigitText {
  std::string_view whole;     // all digits_before_point of them, empty for zero
  std::string_view fraction;  // the first fraction digits; zeros follow
  char* whole_back(char* end) const {
    if (whole.empty()) {
      *--end = '0';
      return end;
    }
    end -= whole.size();
    std::memcpy(end, whole.data(), whole.size());
    return end;
  }
  char* fraction_back(char* end, int count) const {
    end -= count;
    std::memset(end + fraction.size(), '0', static_cast<std::size_t>(count) - fraction.size());
    std::memcpy(end, fraction.data(), fraction.size());
    return end;
  }
};

// Adds one to the decimal digits [first, last), passing over a point;
// returns whether the carry ran out of the first.
bool carry_into(char* first, char* last) {
  for (char* p = last; p-- > first;) {
    if (*p == '.') continue;
    if (*p != '9') {
      ++*p;
      return false;
    }
    *p = '0';
  }
  return true;
}

std::string_view nonfinite_name(float v) { return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity"); }

// A non-finite value in a number field: its name, right-aligned.
bool put_name(char* out, int w, std::string_view name) {
  if (!detail::fits(out, w, static_cast<int>(name.size()))) return false;
  put_a(out, name, w);
  return true;
}

// A float's exact expansion has at most 39 digits before the point and 149
// after it.
constexpr int kExactFraction = 150;
constexpr int kExactRoom = 256;

// Fw.d from the exact expansion of |value|, rounded at the d-th fraction
// digit: magnitudes and fractions past the integer paths, and the
// non-finite values. Kept apart so that the common path carries no big
// buffers.
[[gnu::noinline]] bool put_f_exact(char* out, float value, int w, int d) {
  if (!std::isfinite(value)) return put_name(out, w, nonfinite_name(value));
  char text[kExactRoom];
  char* first = text + 1;  // text[0]: room for a carry out of the first digit
  const auto r = std::to_chars(first, text + sizeof text, std::fabs(static_cast<double>(value)),
                               std::chars_format::fixed, kExactFraction);
  char* point = static_cast<char*>(std::memchr(first, '.', static_cast<std::size_t>(r.ptr - first)));
  const int kept = d < kExactFraction ? d : kExactFraction;
  char* dropped = point + 1 + kept;
  if (kept < kExactFraction && *dropped >= '5' && carry_into(first, dropped)) *--first = '1';
  while (first < point && *first == '0') ++first;  // a value below one has no digits before the point
  const DigitText digits{{first, static_cast<std::size_t>(point - first)}, {point + 1, static_cast<std::size_t>(kept)}};
  return write_number(out, w, detail::f_plan(value < 0.0f, static_cast<int>(point - first), d, w), digits);
}

}  // namespace

bool detail::put_f_any(char* out, float value, int w, int d) {
  if (d < 0) d = 0;
  // A float times 10^d, d <= 12, is exact in double, and so is its rounding.
  if (d <= 12) {
    const double scaled = std::fabs(static_cast<double>(value)) * kPow10<double>[d];
    const bool negative = value < 0.0f;
    if (d <= 9 && scaled < 4.0e9) {  // also not NaN
      const auto n = f_number(negative, round_half_away<std::uint32_t>(scaled), d, w);
      return write_number(out, w, n.plan, n.digits);
    }
    if (scaled < 1.0e18) {
      const auto n = f_number(negative, round_half_away<std::uint64_t>(scaled), d, w);
      return write_number(out, w, n.plan, n.digits);
    }
  }
  return put_f_exact(out, value, w, d);
}

bool detail::put_i_any(char* out, std::int64_t value, int w) {
  // The magnitude as unsigned, so that the most negative value has one too.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const auto n = i_number(value < 0, magnitude);
  return write_number(out, w, n.plan, n.digits);
}

// ---- the free-format real

namespace {

// Significant digits of the free-format real, and the columns of its fixed
// notation (four blanks follow them in place of an exponent).
constexpr int kListDigits = 7;
constexpr int kListFixedWidth = 11;

// The exponent notation d.dddddddE+xx, one more significant digit than the
// fixed one (zero shows its 0 as the leading zero).
constexpr Plan exponent_plan(bool negative, bool zero, int exponent) {
  return {.negative = negative,
          .digits_before_point = zero ? 0 : 1,
          .leading_zero = zero,
          .point = true,
          .fraction_digits = kListDigits,
          .exponent_digits = 2,
          .exponent = exponent};
}

// Exponent notation of a finite value other than zero, from its exact
// significant digits (120 after the first: a float's expansion has at most
// 112). Kept apart so that the common path carries no big buffers.
[[gnu::noinline]] void put_list_real_exact(char* out, float value) {
  char text[160];
  const auto r = std::to_chars(text, text + sizeof text, std::fabs(static_cast<double>(value)),
                               std::chars_format::scientific, 120);
  char* e = static_cast<char*>(std::memchr(text, 'e', static_cast<std::size_t>(r.ptr - text)));
  int exponent = 0;
  std::from_chars(e[1] == '+' ? e + 2 : e + 1, r.ptr, exponent);
  // text: "d.ddd...": the first digit, the point, the fraction digits.
  char* dropped = text + 2 + kListDigits;
  if (*dropped >= '5' && carry_into(text, dropped)) {
    text[0] = '1';  // 9.9999999|5 -> 1.0000000E+1
    ++exponent;
  }
  const DigitText digits{{text, 1}, {text + 2, kListDigits}};
  write_number(out, kListRealWidth, exponent_plan(value < 0.0f, false, exponent), digits);
}

// Exponent notation, zero, and the non-finite values.
void put_list_real_exponent(char* out, float value) {
  if (!std::isfinite(value)) {
    put_name(out, kListRealWidth, nonfinite_name(value));
  } else if (value == 0.0f) {
    write_number(out, kListRealWidth, exponent_plan(false, true, 0), IntegerDigits<std::uint32_t>{0, 0});
  } else {
    put_list_real_exact(out, value);
  }
}

// The fixed notation's plan: the value rounded to seven significant digits,
// when that lies in [0.1, 10^7), and how many of them go before the point.
// False for exponent notation. A float times 10^8 or less is exact in
// double, and so is its rounding. No float rounds across a power of ten at
// seven digits, so the digits before the point are counted before rounding
// and nothing below 0.1 rounds up into the fixed form: 1 to 10^7 are floats,
// and the float below each lies at least 2^-24 of it away, more than half a
// unit of the seventh digit (5e-8 of it); the float below 0.1, 0.099999994,
// lies 6e-8 of it away.
bool list_fixed_digits(double magnitude, int& digits_before_point, std::uint32_t& scaled) {
  if (!(magnitude >= 0.1 && magnitude < 1e7)) return false;  // also NaN
  digits_before_point = 0;
  while (digits_before_point < kListDigits && magnitude >= kPow10<double>[digits_before_point]) ++digits_before_point;
  scaled = detail::round_half_away<std::uint32_t>(magnitude * kPow10<double>[kListDigits - digits_before_point]);
  return true;
}

// Shared by both forms, so that the std::string one makes no further call.
[[gnu::always_inline]] inline void lay_out_list_real(char* out, float value) {
  int digits_before_point = 0;
  std::uint32_t scaled = 0;
  if (!list_fixed_digits(std::fabs(static_cast<double>(value)), digits_before_point, scaled)) {
    put_list_real_exponent(out, value);
    return;
  }
  const int fraction_digits = kListDigits - digits_before_point;
  const std::uint32_t whole = scaled / kPow10<std::uint32_t>[fraction_digits];
  const Plan plan{.negative = value < 0.0f,
                  .digits_before_point = digits_before_point,
                  .leading_zero = digits_before_point == 0,
                  .point = true,
                  .fraction_digits = fraction_digits};
  // At most 10 characters: they always fit.
  detail::lay_out(out, kListFixedWidth, plan,
                  IntegerDigits<std::uint32_t>{whole, scaled - whole * kPow10<std::uint32_t>[fraction_digits]});
  detail::blanks(out + kListFixedWidth, kListRealWidth - kListFixedWidth);
}

}  // namespace

void put_list_real(char* out, float value) { lay_out_list_real(out, value); }

// ---- the std::string forms: the field laid out in place, then appended

namespace {

template <class Lay>
bool append_field(std::string& out, int w, Lay lay) {
  char field[64];
  if (w <= static_cast<int>(sizeof field)) {
    const bool fits = lay(field);
    if (w > 0) out.append(field, static_cast<std::size_t>(w));
    return fits;
  }
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(w));
  return lay(out.data() + at);
}

}  // namespace

void put_a(std::string& out, std::string_view text, int w) {
  append_field(out, w, [&](char* p) {
    put_a(p, text, w);
    return true;
  });
}

bool put_i(std::string& out, std::int64_t value, int w) {
  return append_field(out, w, [&](char* p) { return put_i(p, value, w); });
}

bool put_f(std::string& out, float value, int w, int d) {
  return append_field(out, w, [&](char* p) { return put_f(p, value, w, d); });
}

void put_list_real(std::string& out, float value) {
  char field[kListRealWidth];
  lay_out_list_real(field, value);
  out.append(field, kListRealWidth);
}

}  // namespace textio
