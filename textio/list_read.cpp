#include "textio/list_read.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "textio/channels.hpp"
#include "textio/run_end.hpp"

namespace textio {
namespace {

bool ends_value(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where the values come from: one text, or the lines of a channel.
struct Source {
  int unit = 0;  // kInternalUnit for a text
  std::string_view line;
  std::size_t pos = 0;
  bool can_continue = false;

  // Next line of a channel; false at end of data.
  bool next_line(int& st) {
    if (!can_continue) return false;
    std::string_view l;
    if (!read_line(unit, l, &st)) return false;
    line = l;
    pos = 0;
    return true;
  }
};

struct Token {
  enum { Value, Null, Slash, End } kind;
  std::string_view text;  // the value's characters (quotes removed when simple)
  bool quoted = false;
  std::size_t star = std::string_view::npos;  // the first '*' of an unquoted value
};

// Scratch for quoted values with doubled marks: kept so no value allocates.
std::string& unquote_scratch() {
  static std::string s;
  return s;
}

// A whole number, [sign]digits with as many leading zeros as the text holds:
// 0, 59 for any other shape, 64 when out of the target's range.
template <class I>
int read_integer(std::string_view s, I& out) {
  const bool neg = !s.empty() && s[0] == '-';
  if (neg || (!s.empty() && s[0] == '+')) s.remove_prefix(1);
  if (s.empty()) return kListSyntax;
  for (char c : s)
    if (!is_digit(c)) return kListSyntax;
  s.remove_prefix(std::min(s.find_first_not_of('0'), s.size()));
  if (s.size() > std::numeric_limits<I>::digits10 + 1) return kConversionError;
  std::int64_t m = 0;  // at most ten digits
  for (char c : s) m = m * 10 + (c - '0');
  if (neg) m = -m;
  if (m < std::numeric_limits<I>::min() || m > std::numeric_limits<I>::max()) return kConversionError;
  out = static_cast<I>(m);
  return 0;
}

// Whether s is a real: [sign]digits[.digits][(E|e)[sign]digits], with at
// least one digit before the exponent.
bool real_shape(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == s.size();
}

// For a real of good shape that its target cannot hold: whether it is
// below one (an underflow) rather than above (an overflow). Out of range
// means at least 37 orders of magnitude either way, so the decimal order of
// its first nonzero digit decides, with the exponent read saturating.
bool below_one(std::string_view s) {
  std::size_t i = s[0] == '+' || s[0] == '-' ? 1 : 0;
  std::int64_t order = 0;  // the value lies in [10^(order-1), 10^order)
  bool nonzero = false;
  for (; i < s.size() && is_digit(s[i]); ++i)
    if (nonzero || s[i] != '0') nonzero = true, ++order;
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && is_digit(s[i]); ++i) {
      if (nonzero) continue;
      if (s[i] == '0') --order;
      else nonzero = true;
    }
  }
  std::int64_t exponent = 0;
  if (i < s.size()) {  // e or E
    const bool neg = s[++i] == '-';
    if (s[i] == '+' || neg) ++i;
    constexpr std::int64_t kFar = std::int64_t{1} << 40;  // past any text's length
    for (; i < s.size(); ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), kFar);
    if (neg) exponent = -exponent;
  }
  return !nonzero || order + exponent <= 0;
}

// A real of any length, rounded to the nearest value the target holds.
// from_chars gives subnormals itself, but a value that rounds to zero it
// reports as out of range, as it does an overflow, leaving its target
// alone: that zero, of the value's sign, is made here.
template <class F>
int read_real(std::string_view s, F& out) {
  if (!real_shape(s)) return kListSyntax;
  if (s[0] == '+') s.remove_prefix(1);  // from_chars takes a minus sign only
  F v{};
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    if (!below_one(s)) return kConversionError;
    v = s[0] == '-' ? -F{0} : F{0};
  } else if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
    return kConversionError;
  }
  out = v;
  return 0;
}

// A number target given an unquoted value that the plain shape did not take.
int read_number(const Target& t, std::string_view s) {
  switch (t.kind) {
    case Target::Kind::I32: return read_integer(s, *static_cast<std::int32_t*>(t.p));
    case Target::Kind::I16: return read_integer(s, *static_cast<std::int16_t*>(t.p));
    case Target::Kind::F32: return read_real(s, *static_cast<float*>(t.p));
    case Target::Kind::F64: return read_real(s, *static_cast<double*>(t.p));
    default: return kListSyntax;
  }
}

using detail::read_plain_number;

// Assigns one value to a target; returns 0 or a failure number.
[[gnu::noinline]] int assign(const Target& t, std::string_view s, bool quoted) {
  switch (t.kind) {
    case Target::Kind::Chars: assign_text(static_cast<char*>(t.p), t.width, s); return 0;
    case Target::Kind::Logical: {
      std::string_view v = s;
      if (!v.empty() && v[0] == '.') v.remove_prefix(1);
      if (v.empty()) return kListSyntax;
      char c = v[0];
      if (c == 't' || c == 'T') *static_cast<bool*>(t.p) = true;
      else if (c == 'f' || c == 'F') *static_cast<bool*>(t.p) = false;
      else return kListSyntax;
      return 0;
    }
    default: break;
  }
  if (quoted) return kListSyntax;
  int st = 0;
  if (read_plain_number(t, s, st)) return st;
  return read_number(t, s);
}

// Reads the characters of one value starting at src.pos (not a separator).
Token scan_value(Source& src) {
  std::string_view l = src.line;
  std::size_t p = src.pos;
  char q = l[p];
  if (q == '"' || q == '\'') {
    std::string& s = unquote_scratch();
    s.clear();
    ++p;
    bool doubled = false;
    std::size_t start = p;
    for (;;) {
      if (p >= l.size()) break;  // no closing mark: the value runs to the line end
      if (l[p] == q) {
        if (p + 1 < l.size() && l[p + 1] == q) {
          s.append(l.substr(start, p + 1 - start));
          p += 2;
          start = p;
          doubled = true;
          continue;
        }
        break;
      }
      ++p;
    }
    std::string_view val;
    if (doubled) {
      s.append(l.substr(start, p - start));
      val = s;
    } else {
      val = l.substr(start, p - start);
    }
    if (p < l.size()) ++p;  // the closing mark
    src.pos = p;
    return {Token::Value, val, true};
  }
  std::size_t start = p;
  std::size_t star = std::string_view::npos;
  for (; p < l.size() && !ends_value(l[p]); ++p)
    if (l[p] == '*' && star == std::string_view::npos) star = p - start;
  src.pos = p;
  return {Token::Value, l.substr(start, p - start), false, star};
}

int run_read(Source& src, std::span<const Target> targets, bool starts_on_new_line) {
  std::size_t idx = 0;
  bool value_ended = false;  // a value just ended: the next comma is its separator
  int st = 0;
  if (starts_on_new_line && !src.next_line(st)) return st != 0 ? st : kEndOfData;
  while (idx < targets.size()) {
    // Skip blanks; at the line end go on to the next line (channels only).
    while (src.pos < src.line.size() && is_blank_or_tab(src.line[src.pos])) ++src.pos;
    if (src.pos >= src.line.size()) {
      if (!src.next_line(st)) return st > 0 ? st : kEndOfData;
      continue;
    }
    char c = src.line[src.pos];
    if (c == '/') return 0;
    if (c == ',') {
      ++src.pos;
      if (value_ended) {
        value_ended = false;
      } else {
        ++idx;  // an empty value: the target keeps its value
      }
      continue;
    }
    std::size_t tok_start = src.pos;
    Token tok = scan_value(src);
    value_ended = true;
    std::string_view text = tok.text;
    std::size_t repeat = 1;
    if (!tok.quoted) {
      std::size_t star = tok.star;
      bool counted = star != std::string_view::npos && star > 0;
      for (std::size_t i = 0; counted && i < star; ++i) counted = is_digit(text[i]);
      if (counted) {
        std::from_chars(text.data(), text.data() + star, repeat);
        if (repeat == 0) return kListSyntax;
        text.remove_prefix(star + 1);
        if (text.empty()) {
          idx += repeat;  // r* : r empty values
          continue;
        }
        if (text[0] == '"' || text[0] == '\'') {
          src.pos = tok_start + star + 1;
          tok = scan_value(src);
          text = tok.text;
        }
      }
    }
    for (std::size_t k = 0; k < repeat && idx < targets.size(); ++k, ++idx) {
      if (int e = assign(targets[idx], text, tok.quoted)) {
        if (!targets[idx].failed) return e;
        *targets[idx].failed = true;
      }
    }
  }
  return 0;
}

// `at_line`: the failure names the line last read from the unit as well.
int finish(int st, int unit, int* iostat, bool at_line = false) {
  if (iostat) {
    *iostat = st;
  } else if (st != 0) {
    const int number = st > 0 ? st : kEndOfFile;
    if (at_line) throw failure_at_line(number, unit);
    fail(number, unit);
  }
  return st;
}

}  // namespace

int read_list_unit(int unit, std::span<const Target> targets, int* iostat) {
  Source src;
  src.unit = unit;
  src.can_continue = true;
  int st = run_read(src, targets, true);
  return finish(st, unit, iostat);
}

int read_list_text(std::string_view text, std::span<const Target> targets, int* iostat, int line_of) {
  Source src;
  src.unit = kInternalUnit;
  src.line = text;
  int st = run_read(src, targets, false);
  return finish(st, line_of, iostat, line_of != kInternalUnit);
}

int detail::read_other_value(const Target& t, std::string_view value) {
  if (t.kind == Target::Kind::Chars || t.kind == Target::Kind::Logical) return assign(t, value, false);
  return read_number(t, value);
}

void read_a(std::string_view field, std::size_t w, char* dst, std::size_t width) {
  // The field is the line's next w characters, blank-padded when the line is short.
  char buf[4096];
  std::string big;
  char* f = buf;
  if (w > sizeof buf) {
    big.assign(w, ' ');
    f = big.data();
  }
  std::size_t n = std::min(w, field.size());
  std::memcpy(f, field.data(), n);
  std::memset(f + n, ' ', w - n);
  if (w >= width) {
    std::memcpy(dst, f + (w - width), width);
  } else {
    std::memcpy(dst, f, w);
    std::memset(dst + w, ' ', width - w);
  }
}

}  // namespace textio
