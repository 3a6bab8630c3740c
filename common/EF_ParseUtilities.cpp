#include "common/EF_ParseUtilities.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace ensim {
namespace {

// A file name is looked at up to this many characters; anything longer is
// cut without notice.
constexpr std::size_t kNameCapacity = 4096;

using textio::is_blank_or_tab;
bool name_separator(char c) { return c == ' ' || c == '/' || c == 28; }

// Most of a wide text is its blank padding: it is passed a block at a time.
constexpr std::size_t kBlankBlock = 64;
constexpr std::array<char, kBlankBlock> kBlanks = [] {
  std::array<char, kBlankBlock> b{};
  b.fill(' ');
  return b;
}();

// The trimmed length: trailing blanks do not count, a tab does.
std::size_t trimmed_length(const char* s, std::size_t n) {
  while (n >= kBlankBlock && std::memcmp(s + n - kBlankBlock, kBlanks.data(), kBlankBlock) == 0) n -= kBlankBlock;
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

// The length without trailing blanks and tabs.
std::size_t words_end(const char* s, std::size_t n) {
  for (n = trimmed_length(s, n); n > 0 && s[n - 1] == '\t'; n = trimmed_length(s, n)) --n;
  return n;
}

// `s` without the characters that `drop` accepts at either end.
std::string_view strip(std::string_view s, bool (*drop)(char)) {
  std::size_t n = s.size();
  while (n > 0 && drop(s[n - 1])) --n;
  std::size_t k = 0;
  while (k < n && drop(s[k])) ++k;
  return s.substr(k, n - k);
}

// Tabs to blanks among the first n characters written to `out`.
void blank_tabs(TextOut out, std::size_t n) {
  n = std::min(n, out.n);
  for (std::size_t i = 0; i < n; ++i)
    if (out.p[i] == '\t') out.p[i] = ' ';
}

// True when the two texts share a character.
bool overlap(std::string_view a, const TextOut& b) {
  const auto a0 = reinterpret_cast<std::uintptr_t>(a.data());
  const auto b0 = reinterpret_cast<std::uintptr_t>(b.p);
  return a0 < b0 + b.n && b0 < a0 + a.size();
}

std::int32_t split_into(std::string_view line, TextOut firstWord, TextOut rest) {
  const LineSplit parts = split_line(line);
  if (parts.result == 0) return 0;
  parts.store_word(firstWord);
  parts.store_rest(rest);
  return parts.result;
}

// 32-bit arithmetic as the formulas were written for: wrapping, never
// undefined, with division truncating toward zero (C++ already truncates).
std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
std::int32_t mul(std::int32_t a, std::int32_t b) { return wrap(static_cast<std::int64_t>(a) * b); }
std::int32_t add(std::int32_t a, std::int32_t b) { return wrap(static_cast<std::int64_t>(a) + b); }
std::int32_t sub(std::int32_t a, std::int32_t b) { return wrap(static_cast<std::int64_t>(a) - b); }

// A 32-bit integer with that arithmetic, so that one text of a formula
// serves both it and 64-bit integers.
struct Wrapping32 {
  std::int32_t v;
  Wrapping32(std::int32_t x) : v(x) {}  // NOLINT: the formulas' constants convert
  friend Wrapping32 operator+(Wrapping32 a, Wrapping32 b) { return add(a.v, b.v); }
  friend Wrapping32 operator-(Wrapping32 a, Wrapping32 b) { return sub(a.v, b.v); }
  friend Wrapping32 operator*(Wrapping32 a, Wrapping32 b) { return mul(a.v, b.v); }
  friend Wrapping32 operator/(Wrapping32 a, Wrapping32 b) { return a.v / b.v; }  // divisors are positive constants
};

// The Julian Day Number of Fliegel and Van Flandern, in the arithmetic of
// Int: multiply first, then divide, each division truncating.
template <class Int>
Int day_number_formula(Int year, Int month, Int day) {
  const Int t = (month - 14) / 12;  // -1 for January and February, else 0
  const Int a = Int(1461) * (year + 4800 + t) / 4;
  const Int b = Int(367) * (month - 2 - Int(12) * t) / 12;
  const Int c = Int(3) * ((year + 4900 + t) / 100) / 4;
  return day - 32075 + a + b - c;
}

}  // namespace

std::string_view trim_blanks_and_tabs(std::string_view line) {
  return strip(line.substr(0, words_end(line.data(), line.size())), is_blank_or_tab);
}

LineSplit split_line(std::string_view line) {
  // Tabs read as blanks throughout: a tab separates words as a blank does.
  const std::string_view c = trim_blanks_and_tabs(line.substr(0, kLineCapacity));
  LineSplit parts;
  if (c.empty()) return parts;
  const std::size_t n = c.size();

  // The first blank is taken before a leading quote counts, so an unclosed
  // quote still splits at the same place.
  std::size_t b = 0;  // position (from 1) of the first blank, 0 for none
  while (b < n && !is_blank_or_tab(c[b])) ++b;
  b = b == n ? 0 : b + 1;

  if (c[0] == '"') {
    const std::size_t close = c.find('"', 1);
    if (close != std::string_view::npos) {
      parts.word = c.substr(1, close - 1);
      parts.rest = c.substr(close + 1);
      parts.result = parts.rest.empty() ? 1 : 2;
      return parts;
    }
    parts.openingQuote = true;
  }
  if (b > 0) {
    // The word keeps the blank that ends it, as its text is cut from the line.
    parts.word = c.substr(0, b);
    parts.rest = c.substr(b);
    parts.result = 2;
    return parts;
  }
  parts.word = c;
  parts.result = 1;
  return parts;
}

void LineSplit::store_word(TextOut out) const {
  out.assign(word);
  blank_tabs(out, word.size());
  if (openingQuote && out.n > 0) out.p[0] = ' ';
}

void LineSplit::store_rest(TextOut out) const {
  // Assigned first, left-adjusted after: the blanks between the words count
  // against the rest's width.
  const std::string_view value = trim_blanks_and_tabs(rest);
  const std::size_t gap = rest.size() - value.size();
  out.assign(gap < out.n ? value.substr(0, out.n - gap) : std::string_view());
  blank_tabs(out, value.size());
}

void LineSplit::store_rest_as_value(TextOut out) const {
  // A 32768-character rest holds every rest of a line cut to that length.
  const std::string_view value = trim_blanks_and_tabs(rest);
  out.assign(value);
  blank_tabs(out, value.size());
}

std::int32_t SPLITLINE(TextIn line, TextOut firstWord, TextOut rest) {
  // The parts are views over the line: when the line is also an output, the
  // part of it that holds words is copied before anything is written.
  if (overlap(line.v, firstWord) || overlap(line.v, rest)) {
    const std::string copy(trim_blanks_and_tabs(line.v.substr(0, kLineCapacity)));
    return split_into(copy, firstWord, rest);
  }
  return split_into(line.v, firstWord, rest);
}

std::int32_t EXTRACTFILENAMEROOT(TextIn fileName, TextOut root) {
  // Slashes and character 28 read as blanks; a tab is no separator here.
  const std::string_view name = strip(fileName.v.substr(0, kNameCapacity), name_separator);
  if (name.empty()) return 0;
  std::size_t p = name.size();
  while (p > 0 && !name_separator(name[p - 1])) --p;
  root.assign(name.substr(p));
  return 1;
}

std::int32_t COUNTWORDS(TextIn line) {
  const std::string_view s = trim_blanks_and_tabs(line.v.substr(0, kLineCapacity));
  std::int32_t count = 0;
  bool in_word = false;
  for (char ch : s) {
    if (!is_blank_or_tab(ch) && !in_word) ++count;
    in_word = !is_blank_or_tab(ch);
  }
  return count;
}

bool DETAB(TextOut LINE) {
  bool changed = false;
  const std::size_t n = trimmed_length(LINE.p, LINE.n);
  for (std::size_t i = 0; i < n; ++i) {
    if (LINE.p[i] == '\t') {
      LINE.p[i] = ' ';
      changed = true;
    }
  }
  return changed;
}

bool DESLASH(TextOut LINE) {
  bool changed = false;
  const std::size_t n = trimmed_length(LINE.p, LINE.n);
  for (std::size_t i = 0; i < n; ++i) {
    if (LINE.p[i] == 28 || LINE.p[i] == '/') {
      LINE.p[i] = ' ';
      changed = true;
    }
  }
  return changed;
}

bool TOLOWERCASE(TextOut LINE) {
  bool changed = false;
  const std::size_t n = trimmed_length(LINE.p, LINE.n);
  for (std::size_t i = 0; i < n; ++i) {
    char& ch = LINE.p[i];
    if (ch >= 'A' && ch <= 'Z') {
      ch = static_cast<char>(ch + 32);
      changed = true;
    }
  }
  return changed;
}

bool ISNUMBER(TextIn STR) {
  for (char ch : textio::trim_right(STR.v)) {
    if ((ch < '0' || ch > '9') && ch != '.' && ch != '-' && ch != '+') return false;
  }
  return true;
}

std::int32_t JDATE(std::int32_t year, std::int32_t month, std::int32_t day) {
  return day_number_formula<Wrapping32>(year, month, day).v;
}

std::int64_t julian_day_number(std::int64_t year, std::int64_t month, std::int64_t day) {
  return day_number_formula<std::int64_t>(year, month, day);
}

void GDATE(std::int32_t dayNumber, std::int32_t& year, std::int32_t& month, std::int32_t& day) {
  std::int32_t L = add(dayNumber, 68569);
  const std::int32_t N = mul(4, L) / 146097;
  L = sub(L, add(mul(146097, N), 3) / 4);
  const std::int32_t I = mul(4000, add(L, 1)) / 1461001;
  L = add(sub(L, mul(1461, I) / 4), 31);
  const std::int32_t K = mul(80, L) / 2447;
  day = sub(L, mul(2447, K) / 80);
  L = K / 11;
  month = sub(add(K, 2), mul(12, L));
  year = add(add(mul(100, sub(N, 49)), I), L);
}

}  // namespace ensim
