/*
 * Formats floats for Fw.d fields and list-directed output by rounding decimal digit strings.
 * std::to_chars gives the exact expansion. add_one and round_to round that digit string half away
 * from zero, and right_aligned pads it or marks overflow.
 */
#include "support/reference_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace reference {
namespace {

std::string right_aligned(const std::string& text, int w) {
  // A width of 0 or less can hold only empty text; anything else becomes the overflow mark alone.
  if (w <= 0) return text.empty() ? "" : "!";
  // On overflow the field is w stars, and "!" is appended so a test can tell overflow from fitting
  // text.
  if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*') + "!";
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

std::string nonfinite_name(float v) { return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity"); }

// Adds one to a string of decimal digits, growing it by a leading 1 when
// every digit was a 9.
void add_one(std::string& digits) {
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) {
    digits.insert(digits.begin(), '1');
  } else {
    ++digits[i - 1];
  }
}

// The exact significant digits of v > 0 (trailing zeros dropped) and the
// decimal exponent of the first.
std::string significant_digits(double v, int& exponent) {
  char buf[200];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 140);
  std::string text(buf, r.ptr);
  const std::size_t e = text.find('e');
  exponent = std::stoi(text.substr(e + 1));
  // Joins the lead digit to the ones after the point: "1.500e+00" gives "1500", and trailing zeros
  // leave "15".
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits;
}

// digits rounded to n significant ones, half away from zero; a carry through
// every digit raises the exponent.
std::string round_to(std::string digits, std::size_t n, int& exponent) {
  // Only the first dropped digit decides, so rounding "1234565" to 6 digits gives "123457".
  const bool up = digits.size() > n && digits[n] >= '5';
  digits.resize(n, '0');
  if (up) {
    add_one(digits);
    // A carry through every digit adds one: "99996" rounded to 4 becomes "10000", then "1000" with
    // the exponent one higher.
    if (digits.size() > n) {
      digits.pop_back();
      ++exponent;
    }
  }
  return digits;
}

}  // namespace

std::string f_field(float value, int w, int d) {
  if (!std::isfinite(value)) return right_aligned(nonfinite_name(value), w);
  if (d < 0) d = 0;
  // A float is a multiple of 2^-149, so 160 fraction digits hold it exactly.
  constexpr int kExactFraction = 160;
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(value)), std::chars_format::fixed,
                         kExactFraction);
  std::string digits(buf, r.ptr);
  const std::size_t point = digits.find('.');
  digits.erase(point, 1);  // |value| * 10^kExactFraction
  const std::size_t cut = point + static_cast<std::size_t>(d < kExactFraction ? d : kExactFraction);
  // For 0.125 with d=2: the digits are "0125…", the cut falls at '5', "012" becomes "013", and the
  // result is "0.13".
  const bool up = cut < digits.size() && digits[cut] >= '5';
  digits.resize(cut);
  if (up) add_one(digits);
  digits.append(static_cast<std::size_t>(d > kExactFraction ? d - kExactFraction : 0), '0');
  // digits: round(|value| * 10^d); the last d of them follow the point.
  std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(d));
  while (!whole.empty() && whole[0] == '0') whole.erase(0, 1);
  std::string text = value < 0.0f ? "-" : "";
  if (!whole.empty()) {
    text += whole;
  } else if (static_cast<int>(text.size()) + 2 + d <= w) {
    text += '0';
  }
  text += '.';
  text += digits.substr(digits.size() - static_cast<std::size_t>(d));
  return right_aligned(text, w);
}

std::string list_real(float value) {
  if (!std::isfinite(value)) return right_aligned(nonfinite_name(value), 15);
  const std::string sign = value < 0.0f ? "-" : "";
  int exponent = 0;
  // Zero prints as 0.0000000E+00.
  std::string digits = "00000000";
  if (value != 0.0f) {
    digits = significant_digits(std::fabs(static_cast<double>(value)), exponent);
    int fixed_exponent = exponent;
    const std::string seven = round_to(digits, 7, fixed_exponent);
    // Fixed form is used when the rounded value's exponent is from -1 to 6. For example, 0.25
    // gives "0.2500000" in 11 columns plus 4 blanks, and 0.05 gives "5.0000000E-02".
    if (fixed_exponent >= -1 && fixed_exponent < 7) {
      const auto before = static_cast<std::size_t>(fixed_exponent + 1);  // digits before the point
      const std::string text = sign + (before == 0 ? "0" : seven.substr(0, before)) + "." + seven.substr(before);
      return right_aligned(text, 11) + "    ";
    }
    // fixed_exponent was a copy, so the E form rounds the unrounded digits from the original
    // exponent.
    digits = round_to(digits, 8, exponent);
  }
  char e[16];
  std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  return right_aligned(sign + digits.substr(0, 1) + "." + digits.substr(1) + e, 15);
}

}  // namespace reference
