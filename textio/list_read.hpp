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
// Status: 0, -1 end of data, 59 a value that is not a number of the target's
// type, 64 a number out of the target's range. With a status result the
// targets read before the failing one keep their new values. Without one the
// failure ends the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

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
int read_list_text(std::string_view text, std::span<const Target> targets, int* iostat);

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

// One value, already split off its line by a reader that does its own
// splitting, given to one target exactly as a read gives it: 0, or 59 / 64
// as above (the target's `failed` is not looked at). The value is unquoted
// text; repeat counts and quote marks are for the caller to rule out.
int read_value(const Target& t, std::string_view value);

// Fixed-format A input of one field: w characters of the line (a short line
// reads as if blank-padded) go to a text of `width`; when w is at least the
// width its last `width` characters are taken.
void read_a(std::string_view field, std::size_t w, char* dst, std::size_t width);
template <std::size_t N>
void read_a(std::string_view line, std::size_t w, Text<N>& t) {
  read_a(line, w, t.data(), N);
}

}  // namespace textio
