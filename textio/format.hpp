// Number and text fields, laid out into a character buffer.
//
// Digits come from exact integer arithmetic (or std::to_chars for the rare
// values the integer path cannot hold); this code only places sign, point,
// zeros and blanks. Exact ties round half away from zero. A value too wide for
// its field becomes w asterisks and the function returns false, so the caller
// can report the output conversion error once.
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

namespace textio {

// Aw: a shorter text right-aligned, a longer one cut to its first w characters.
void put_a(std::string& out, std::string_view text, int w);
void put_a(char* p, std::string_view text, int w);

// Iw.
bool put_i(std::string& out, std::int64_t value, int w);
inline bool put_i(char* p, std::int64_t value, int w);

// Fw.d of a single-precision value (its exact binary value is rounded).
bool put_f(std::string& out, float value, int w, int d);
inline bool put_f(char* p, float value, int w, int d);

// Free-format fields: a single-precision real in 15 columns, a double in 24.
constexpr int kListRealWidth = 15;
void put_list_real(std::string& out, float value);
void put_list_real(char* p, float value);
void put_list_double(std::string& out, double value);
void put_list_double(char* p, double value);  // 24 characters

namespace detail {

// The fields a conversion writes millions of times, short numbers in short
// fields, inline so that record builders lay them out without a call. Each
// returns false, having written nothing, for a field it does not take; the
// functions above take every field.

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

// The digits of v < 10000 right-aligned so that they end at `end`, with
// blanks before them as far as the four columns go; returns how many digits.
inline int four_columns_back(char* end, std::uint32_t v) {
  if (v < 100) {
    std::memcpy(end - 2, kDigitPairs.c + 2 * v, 2);
    if (v >= 10) return 2;
    end[-2] = ' ';
    return 1;
  }
  const std::uint32_t hi = v / 100;
  std::memcpy(end - 2, kDigitPairs.c + 2 * (v - hi * 100), 2);
  std::memcpy(end - 4, kDigitPairs.c + 2 * hi, 2);
  if (v >= 1000) return 4;
  end[-4] = ' ';
  return 3;
}

// Blanks over all of a field of 4 to 16 columns: two stores.
inline void blank_field(char* out, int w) {
  if (w >= 8) {
    std::memcpy(out, "        ", 8);
    std::memcpy(out + w - 8, "        ", 8);
  } else {
    std::memcpy(out, "    ", 4);
    std::memcpy(out + w - 4, "    ", 4);
  }
}

// Copies n characters, n <= 32, with fixed-size moves (two that may
// overlap) instead of a library call.
inline void copy_short(char* d, const char* s, std::size_t n) {
  if (n >= 16) {
    std::memcpy(d, s, 16);
    std::memcpy(d + n - 16, s + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(d, s, 8);
    std::memcpy(d + n - 8, s + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(d, s, 4);
    std::memcpy(d + n - 4, s + n - 4, 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) d[i] = s[i];
  }
}

// Aw, 4 <= w <= 16, of a text no longer than w: labels and names.
inline bool put_a_short(char* out, std::string_view text, int w) {
  if (w < 4 || w > 16 || text.size() > static_cast<std::size_t>(w)) return false;
  blank_field(out, w);
  copy_short(out + (static_cast<std::size_t>(w) - text.size()), text.data(), text.size());
  return true;
}

// The short forms below lay out a number's characters as the bytes of one
// word, the first character lowest, and store the word whole: a data-driven
// branch per digit or sign is what the branch predictor misses on real
// values, millions of times a run.
static_assert(std::endian::native == std::endian::little, "the short forms lay out characters as words");

inline constexpr std::uint64_t kBlankWord = 0x2020202020202020ULL;

inline std::uint64_t digit_pair(std::uint32_t v) {  // v < 100
  std::uint16_t two;
  std::memcpy(&two, kDigitPairs.c + 2 * v, 2);
  return two;
}

// Leading zeros of a number below 10^4 shown with four digits.
inline unsigned leading_zeros4(std::uint32_t v) {
  return static_cast<unsigned>(v < 10) + static_cast<unsigned>(v < 100) + static_cast<unsigned>(v < 1000);
}

// A word whose bytes first..first+3 hold the four digits of v < 10000, the
// leading zeros blank, with blanks below them and a minus sign (when
// `negative`) in the byte before the first digit shown; first is 1 to 4.
inline std::uint64_t four_digits_word(std::uint32_t v, bool negative, unsigned first) {
  const std::uint32_t hi = v / 100;
  std::uint64_t w = ((std::uint64_t{1} << (8 * first)) - 1) & kBlankWord;  // the bytes below, blank
  w |= (digit_pair(hi) | digit_pair(v - hi * 100) << 16) << (8 * first);
  const unsigned lead = leading_zeros4(v);
  const std::uint64_t zeros = ((std::uint64_t{1} << (8 * lead)) - 1) << (8 * first);
  w = (w & ~zeros) | (kBlankWord & zeros);
  const unsigned sign = first + lead - 1;  // a blank byte
  w ^= (std::uint64_t{' ' ^ '-'} << (8 * sign)) & (0 - static_cast<std::uint64_t>(negative));
  return w;
}

// Iw, 5 <= w <= 16, of |value| < 10^4: days, steps, years, station numbers.
inline bool put_i_short(char* out, std::int64_t value, int w) {
  if (w < 5 || w > 16 || value <= -10000 || value >= 10000) return false;
  // "[-]dddd" ends the word: bytes 3..7, blanks below.
  const std::uint64_t word = four_digits_word(static_cast<std::uint32_t>(value < 0 ? -value : value), value < 0, 4);
  if (w >= 8) {
    std::memcpy(out, &kBlankWord, 8);
    std::memcpy(out + w - 8, &word, 8);
  } else {
    const std::uint64_t field = word >> (8 * (8 - w));  // the last w bytes
    std::memcpy(out, &field, 4);
    const auto top = static_cast<std::uint32_t>(word >> 32);
    std::memcpy(out + w - 4, &top, 4);
  }
  return true;
}

// F8.2 to F16.2 of |value| below 10^4 after rounding: the tables' cells.
// |value| * 100 is exact in double, and so is the tie test (see put_f).
inline bool put_f2_short(char* out, float value, int w) {
  if (w < 8 || w > 16) return false;
  const double t = std::fabs(static_cast<double>(value)) * 100.0;
  if (!(t < 999999.0)) return false;  // also NaN and infinity
  auto n = static_cast<std::uint32_t>(t);
  if (t - static_cast<double>(n) >= 0.5) ++n;  // ties away from zero
  const std::uint32_t whole = n / 100;
  blank_field(out, w);
  std::memcpy(out + w - 2, kDigitPairs.c + 2 * (n - whole * 100), 2);
  out[w - 3] = '.';
  const int nd = four_columns_back(out + w - 3, whole);
  if (value < 0.0f) out[w - 4 - nd] = '-';
  return true;
}

// Every field the short forms above do not take.
bool put_i_any(char* p, std::int64_t value, int w);
bool put_f_any(char* p, float value, int w, int d);

// The plain forms, built from the value's exact decimal expansion. The fast
// integer paths above must agree with them for every value; tests compare
// the two, nothing else calls these.
bool put_f_general(std::string& out, float value, int w, int d);
void put_list_real_general(std::string& out, float value);
}  // namespace detail

inline bool put_i(char* p, std::int64_t value, int w) {
  return detail::put_i_short(p, value, w) || detail::put_i_any(p, value, w);
}

inline bool put_f(char* p, float value, int w, int d) {
  return (d == 2 && detail::put_f2_short(p, value, w)) || detail::put_f_any(p, value, w, d);
}

}  // namespace textio
