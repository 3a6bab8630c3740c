// Free-format (list-directed) input.
//
// Values are separated by commas and/or blanks (a tab is a blank); r*c stands
// for r copies of c and r* for r empty values; an empty value leaves its
// target unchanged; a slash ends the read. Texts may be quoted with " or '
// (a doubled mark inside stands for one). A read from a channel starts on a
// new line, goes on over as many lines as the list needs (empty lines count
// for nothing) and drops the rest of its last line; a read from a text never
// leaves that text.
//
// A number is [sign]digits for an integer, [sign]digits[.digits] with an
// optional exponent (E or e, [sign]digits) for a real, of any length. A real
// reads as the nearest value its target holds: below the smallest, that is
// zero of its sign or a subnormal; only above the largest finite value is it
// out of range.
//
// Status: 0, -1 end of data, 59 a value that is not a number of the target's
// type, 64 a number out of the target's range. With a status result the
// targets read before the failing one keep their new values. Without one the
// failure ends the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "textio/pow10.hpp"
#include "textio/text.hpp"

namespace textio {

struct Target {
  enum class Kind : std::uint8_t { Chars, I32, I16, F32, F64, Logical };
  Kind kind;
  void* p;
  std::size_t width = 0;  // Chars only
  // When given, a value this target cannot take leaves the target as it was,
  // sets *failed, and the read goes on with the next target: one bad field of
  // a record then costs only its own value, not the values after it.
  bool* failed = nullptr;
};

inline Target target(std::int32_t& v) { return {Target::Kind::I32, &v}; }
inline Target target(std::int16_t& v) { return {Target::Kind::I16, &v}; }
inline Target target(float& v) { return {Target::Kind::F32, &v}; }
inline Target target(double& v) { return {Target::Kind::F64, &v}; }
inline Target target(bool& v) { return {Target::Kind::Logical, &v}; }
template <std::size_t N>
Target target(Text<N>& t) {
  return {Target::Kind::Chars, t.data(), N};
}
inline Target target_chars(char* p, std::size_t width) { return {Target::Kind::Chars, p, width}; }

// The unit number shown in the failure line of a read from a text.
constexpr int kInternalUnit = -5;

int read_list_unit(int unit, std::span<const Target> targets, int* iostat);
// `line_of`: the channel whose last line read the text was taken from. A
// failure that ends the run then names that file and line; without it, a
// text made by the program itself, it names the file "internal".
int read_list_text(std::string_view text, std::span<const Target> targets, int* iostat, int line_of = kInternalUnit);

template <class... T>
int read_list(int unit, int* iostat, T&... targets) {
  const Target ts[] = {target(targets)...};
  return read_list_unit(unit, ts, iostat);
}

template <class... T>
int read_text(std::string_view text, int* iostat, T&... targets) {
  const Target ts[] = {target(targets)...};
  return read_list_text(text, ts, iostat);
}

// A read of text taken from the line last read from channel `unit`.
template <class... T>
int read_line_text(int unit, std::string_view text, int* iostat, T&... targets) {
  const Target ts[] = {target(targets)...};
  return read_list_text(text, ts, iostat, unit);
}

namespace detail {

// The common shape of a number, [sign]digits[.digits] with at most 18
// digits, read without from_chars (inline, so that read_value below takes
// this path without a call). For a real, the digits as an
// integer m and the count f after the point give m / 10^f; when m and 10^f
// are both exact in the target's type, that one division is the correctly
// rounded value, exactly what from_chars gives. Returns false, assigning
// nothing, when the value needs the general path (more digits, an exponent,
// a text target, anything else); otherwise st holds the status.
inline bool read_plain_number(const Target& t, std::string_view s, int& st) {
  if (t.kind == Target::Kind::Chars || t.kind == Target::Kind::Logical) return false;
  const char* p = s.data();
  const char* const e = p + s.size();
  if (p == e) return false;
  const bool neg = *p == '-';
  if (neg || *p == '+') ++p;
  const char* const first = p;
  std::uint64_t m = 0;
  while (p != e && static_cast<unsigned>(*p - '0') < 10) m = m * 10 + static_cast<unsigned>(*p++ - '0');
  std::size_t digits = static_cast<std::size_t>(p - first);
  int frac = 0;
  const bool integer = t.kind == Target::Kind::I32 || t.kind == Target::Kind::I16;
  if (p != e && *p == '.' && !integer) {
    const char* const point = ++p;
    while (p != e && static_cast<unsigned>(*p - '0') < 10) m = m * 10 + static_cast<unsigned>(*p++ - '0');
    frac = static_cast<int>(p - point);
    digits += static_cast<std::size_t>(frac);
  }
  if (p != e || digits == 0 || digits > 18) return false;
  switch (t.kind) {
    case Target::Kind::I32:
    case Target::Kind::I16: {
      const std::int64_t lo = t.kind == Target::Kind::I32 ? INT32_MIN : INT16_MIN;
      const std::int64_t hi = t.kind == Target::Kind::I32 ? INT32_MAX : INT16_MAX;
      const std::int64_t v = neg ? -static_cast<std::int64_t>(m) : static_cast<std::int64_t>(m);
      if (v < lo || v > hi) {
        st = 64;
      } else if (t.kind == Target::Kind::I32) {
        *static_cast<std::int32_t*>(t.p) = static_cast<std::int32_t>(v);
        st = 0;
      } else {
        *static_cast<std::int16_t*>(t.p) = static_cast<std::int16_t>(v);
        st = 0;
      }
      return true;
    }
    case Target::Kind::F32: {
      if (m > (1u << 24) || frac >= kPow10<float>.size) return false;
      const float v = static_cast<float>(m) / kPow10<float>[frac];
      *static_cast<float*>(t.p) = neg ? -v : v;
      st = 0;
      return true;
    }
    case Target::Kind::F64: {
      if (m > (1ULL << 53) || frac >= kPow10<double>.size) return false;
      const double v = static_cast<double>(m) / kPow10<double>[frac];
      *static_cast<double*>(t.p) = neg ? -v : v;
      st = 0;
      return true;
    }
    default: return false;
  }
}

// read_value for a value that read_plain_number does not take.
int read_other_value(const Target& t, std::string_view value);

}  // namespace detail

// One value, already split off its line by a reader that does its own
// splitting, given to one target exactly as a read gives it: 0, or 59 / 64
// as above (the target's `failed` is not looked at). The value is unquoted
// text; repeat counts and quote marks are for the caller to rule out.
inline int read_value(const Target& t, std::string_view value) {
  int st = 0;
  if (detail::read_plain_number(t, value, st)) return st;
  return detail::read_other_value(t, value);
}

// Fixed-format A input of one field: w characters of the line (a short line
// reads as if blank-padded) go to a text of `width`; when w is at least the
// width its last `width` characters are taken.
void read_a(std::string_view field, std::size_t w, char* dst, std::size_t width);
template <std::size_t N>
void read_a(std::string_view line, std::size_t w, Text<N>& t) {
  read_a(line, w, t.data(), N);
}

}  // namespace textio
