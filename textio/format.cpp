#include "textio/format.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace textio {
namespace {

constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                             1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
constexpr std::uint64_t kPow10i[] = {1ULL,
                                     10ULL,
                                     100ULL,
                                     1000ULL,
                                     10000ULL,
                                     100000ULL,
                                     1000000ULL,
                                     10000000ULL,
                                     100000000ULL,
                                     1000000000ULL,
                                     10000000000ULL,
                                     100000000000ULL,
                                     1000000000000ULL};

using detail::kDigitPairs;

// The decimal digits of v, written backwards so that they end at `end`;
// returns the first digit. Zero gives one digit. (32-bit values take 32-bit
// divisions, which are cheaper.)
template <class U>
char* digits_back(char* end, U v) {
  while (v >= 100) {
    const auto r = static_cast<std::size_t>(v % 100);
    v /= 100;
    end -= 2;
    std::memcpy(end, kDigitPairs.c + 2 * r, 2);
  }
  if (v >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs.c + 2 * v, 2);
  } else {
    *--end = static_cast<char>('0' + v);
  }
  return end;
}

// Exactly n digits of v (leading zeros kept), ending at `end`.
template <class U>
char* fraction_back(char* end, U v, int n) {
  for (; n >= 2; n -= 2) {
    const auto r = static_cast<std::size_t>(v % 100);
    v /= 100;
    end -= 2;
    std::memcpy(end, kDigitPairs.c + 2 * r, 2);
  }
  if (n == 1) *--end = static_cast<char>('0' + v % 10);
  return end;
}

// t rounded to an integer, exact ties away from zero; t must be a
// non-negative double below 2^63. Both differences below are exact, so the
// tie test is too (no library call, and no rounding mode involved).
std::uint64_t round_half_away(double t) {
  auto n = static_cast<std::uint64_t>(t);
  if (t - static_cast<double>(n) >= 0.5) ++n;
  return n;
}

// 10^0 .. 10^19: every power an unsigned 64-bit integer holds.
constexpr auto kPow10u = [] {
  struct Table {
    std::uint64_t v[20];
  } t{};
  t.v[0] = 1;
  for (int i = 1; i < 20; ++i) t.v[i] = t.v[i - 1] * 10;
  return t;
}();

constexpr std::uint32_t kPow10u32[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Decimal digits of v (1 for zero): the bit length times log10(2) gives the
// count or one less, and one comparison settles it.
int count_digits(std::uint64_t v) {
  v |= 1;
  const int t = ((64 - __builtin_clzll(v)) * 1233) >> 12;
  return t + (v >= kPow10u.v[t] ? 1 : 0);
}

int count_digits(std::uint32_t v) {
  v |= 1;
  const int t = ((32 - __builtin_clz(v)) * 1233) >> 12;
  return t + (v >= kPow10u32[t] ? 1 : 0);
}

// n blanks at out, with fixed-size stores (n is a field's padding, short).
inline void blanks(char* out, int n) {
  if (n >= 8) {
    for (int i = 0; i + 8 < n; i += 8) std::memcpy(out + i, "        ", 8);
    std::memcpy(out + n - 8, "        ", 8);
  } else if (n >= 4) {
    std::memcpy(out, "    ", 4);
    std::memcpy(out + n - 4, "    ", 4);
  } else if (n > 0) {
    out[0] = ' ';  // 1 to 3 blanks: these three stores cover them
    out[n / 2] = ' ';
    out[n - 1] = ' ';
  }
}

// Places a field's text [s, s + k) into the w characters at p: right-aligned
// after blanks, or w asterisks when it is longer. Returns whether it fit.
bool place(char* p, const char* s, int k, int w) {
  if (w <= 0) return k <= 0;
  if (k > w) {
    std::memset(p, '*', static_cast<std::size_t>(w));
    return false;
  }
  std::memset(p, ' ', static_cast<std::size_t>(w - k));
  std::memcpy(p + (w - k), s, static_cast<std::size_t>(k));
  return true;
}

// The same into a string: one append when the field is narrow.
bool place(std::string& out, const char* s, int k, int w) {
  if (w <= 0) return k <= 0;
  char field[64];
  if (w <= static_cast<int>(sizeof field)) {
    bool fits = place(field, s, k, w);
    out.append(field, static_cast<std::size_t>(w));
    return fits;
  }
  if (k > w) {
    out.append(static_cast<std::size_t>(w), '*');
    return false;
  }
  out.append(static_cast<std::size_t>(w - k), ' ');
  out.append(s, static_cast<std::size_t>(k));
  return true;
}

using detail::copy_short;

// A field's text is built backwards from the end of this buffer, whose last
// kBlankRun characters start out blank: a right-aligned field no wider than
// that is then simply the buffer's last w characters.
constexpr int kBlankRun = 32;
template <std::size_t N>
struct Backwards {
  char buf[N];
  Backwards() { std::memset(buf + N - kBlankRun, ' ', kBlankRun); }
  char* end() { return buf + N; }
};

// The field of width w holding the text [p, end) of a Backwards buffer.
template <std::size_t N>
bool emit(char* out, Backwards<N>& b, const char* p, int w) {
  const int k = static_cast<int>(b.end() - p);
  if (k > w || w > kBlankRun) return place(out, p, k, w);
  copy_short(out, b.end() - w, static_cast<std::size_t>(w));
  return true;
}

template <std::size_t N>
bool emit(std::string& out, Backwards<N>& b, const char* p, int w) {
  const int k = static_cast<int>(b.end() - p);
  if (k > w || w > kBlankRun) return place(out, p, k, w);
  out.append(b.end() - w, static_cast<std::size_t>(w));
  return true;
}

// Exact decimal digits of av > 0 in scientific form: digits[0..n) and the
// decimal exponent of the first digit. A double's exact expansion has at most
// 767 significant digits, a float's at most 112; 120 after the point covers
// every float, and put_list_double only needs 16 rounded ones (the 17th digit
// of the 120 is exact, so its rounding is too).
int exact_digits(double av, char* digits, int& exponent) {
  char buf[160];
  auto r = std::to_chars(buf, buf + sizeof buf, av, std::chars_format::scientific, 120);
  const char* e = static_cast<const char*>(std::memchr(buf, 'e', static_cast<std::size_t>(r.ptr - buf)));
  int n = 0;
  for (const char* p = buf; p < e; ++p)
    if (*p != '.') digits[n++] = *p;
  exponent = 0;
  std::from_chars(e[1] == '+' ? e + 2 : e + 1, r.ptr, exponent);
  while (n > 1 && digits[n - 1] == '0') --n;
  return n;
}

// Rounds exact digits to `keep` significant digits, half away from zero.
// Returns the new exponent (bumped when the carry runs through every digit).
int round_digits(char* digits, int n, int keep, int exponent) {
  for (int i = n; i < keep; ++i) digits[i] = '0';
  bool up = n > keep && digits[keep] >= '5';
  if (up) {
    int i = keep - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits[0] = '1';
      ++exponent;
    }
  }
  return exponent;
}

// d.ddddE+xx with `keep` significant digits and at least `expdigits`
// exponent digits, into s; returns its length.
int exponent_text(char* s, double v, int keep, int expdigits) {
  char digits[200];
  int exponent = 0;
  int k = 0;
  if (v < 0) s[k++] = '-';
  if (v == 0) {
    for (int i = 0; i < keep; ++i) digits[i] = '0';
  } else {
    int n = exact_digits(std::fabs(v), digits, exponent);
    exponent = round_digits(digits, n, keep, exponent);
  }
  s[k++] = digits[0];
  s[k++] = '.';
  for (int i = 1; i < keep; ++i) s[k++] = digits[i];
  s[k++] = 'E';
  s[k++] = exponent < 0 ? '-' : '+';
  int ae = exponent < 0 ? -exponent : exponent;
  char eb[8];
  auto r = std::to_chars(eb, eb + sizeof eb, ae);
  int len = static_cast<int>(r.ptr - eb);
  for (int i = len; i < expdigits; ++i) s[k++] = '0';
  std::memcpy(s + k, eb, static_cast<std::size_t>(len));
  return k + len;
}

std::string_view nonfinite_text(double v) { return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity"); }

// ---- Fw.d

// Room for any Fw.d text: a float's integer part has at most 39 digits, and
// its exact expansion at most 149 digits after the point.
constexpr int kExactFraction = 150;
constexpr int kFTextRoom = 256;

// The text of Fw.d without padding, ending at `end` (room kFTextRoom before
// it); returns its start. |value| * 10^d rounded half away from zero gives
// the digits; the 0 before the point is left out when the field is too
// narrow for it. The integer path takes every case the converter writes:
// a float times 10^d (d <= 12) is exact in double, and so is its rounding.
char* f_text(char* end, float value, int w, int d) {
  const bool neg = value < 0.0f;
  const double av = std::fabs(static_cast<double>(value));
  char* p = end;
  std::uint64_t whole = 0;
  if (d <= 12 && av * kPow10[d] < 1e18) {
    const std::uint64_t n = round_half_away(av * kPow10[d]);
    // The tables' F10.2 gets a division by a constant (a multiplication).
    whole = d == 2 ? n / 100 : n / kPow10i[d];
    p = fraction_back(p, n - whole * kPow10i[d], d);
  } else {
    // The exact expansion, rounded at the d-th digit after the point.
    char buf[kFTextRoom];
    auto r = std::to_chars(buf, buf + sizeof buf, av, std::chars_format::fixed, kExactFraction);
    char* point = static_cast<char*>(std::memchr(buf, '.', static_cast<std::size_t>(r.ptr - buf)));
    const int keep = d < kExactFraction ? d : kExactFraction;
    bool up = keep < kExactFraction && point[1 + keep] >= '5';
    // Digits to keep: the integer part and `keep` fraction digits; carry up.
    for (int i = d; i > kExactFraction; --i) *--p = '0';
    for (char* q = point + keep; q > point; --q) {
      char c = *q;
      if (up) {
        up = c == '9';
        c = up ? '0' : static_cast<char>(c + 1);
      }
      *--p = c;
    }
    // The integer part, at most 39 digits: carried as text, not as a number.
    char* ip = buf;
    char* q = point;
    while (q > ip && up) {
      --q;
      up = *q == '9';
      *q = up ? '0' : static_cast<char>(*q + 1);
    }
    *--p = '.';
    const bool zero_int = !up && point - ip == 1 && ip[0] == '0';
    if (zero_int) {
      if ((neg ? 1 : 0) + 2 + d <= w) *--p = '0';
    } else {
      for (char* c = point - 1; c >= ip; --c) *--p = *c;
      if (up) *--p = '1';
    }
    if (neg) *--p = '-';
    return p;
  }
  *--p = '.';
  if (whole != 0) {
    p = digits_back(p, whole);
  } else if ((neg ? 1 : 0) + 2 + d <= w) {
    *--p = '0';
  }
  if (neg) *--p = '-';
  return p;
}

// Fw.d of round(|value| * 10^d) = whole * 10^d + frac, laid out straight
// into the w characters at out (the digits go where they belong, with no
// text built first). Returns whether it fit.
template <class U>
bool lay_out_f(char* out, U whole, U frac, int d, int w, bool neg) {
  int len = (neg ? 1 : 0) + 1 + d + (whole != 0 ? count_digits(whole) : 1);
  const bool zero_shown = whole != 0 || len <= w;  // the optional 0 before the point
  if (!zero_shown) --len;
  if (len > w) {
    std::memset(out, '*', static_cast<std::size_t>(w));
    return false;
  }
  blanks(out, w - len);
  char* e = out + w;
  if (d == 2) {
    e -= 2;
    std::memcpy(e, kDigitPairs.c + 2 * static_cast<std::size_t>(frac), 2);
  } else {
    e = fraction_back(e, frac, d);
  }
  *--e = '.';
  if (whole != 0) {
    e = digits_back(e, whole);
  } else if (zero_shown) {
    *--e = '0';
  }
  if (neg) *--e = '-';
  return true;
}

// Fw.d for the values the integer path takes (see f_text); returns false,
// writing nothing, for any other value. Readings, the tables' values, are
// small: their scaled value fits 32 bits, and d = 2 divides by a constant.
inline bool f_fast(char* out, float value, int w, int d, bool& fits) {
  if (d == 2 && detail::put_f2_short(out, value, w)) {
    fits = true;
    return true;
  }
  if (d < 0 || d > 12 || w <= 0) return false;
  const double t = std::fabs(static_cast<double>(value)) * kPow10[d];
  const bool neg = value < 0.0f;
  if (t < 4.0e9 && d <= 9) {
    auto n = static_cast<std::uint32_t>(t);
    if (t - static_cast<double>(n) >= 0.5) ++n;  // exact, as in round_half_away
    const std::uint32_t whole = d == 2 ? n / 100 : n / kPow10u32[d];
    fits = lay_out_f<std::uint32_t>(out, whole, n - whole * kPow10u32[d], d, w, neg);
    return true;
  }
  if (!(t < 1e18)) return false;  // also infinity and NaN
  const std::uint64_t n = round_half_away(t);
  const std::uint64_t whole = n / kPow10i[d];
  fits = lay_out_f<std::uint64_t>(out, whole, n - whole * kPow10i[d], d, w, neg);
  return true;
}

// ---- free-format reals

constexpr std::string_view kListZero = "  0.0000000E+00";

// A free-format real in fixed notation, laid out in the 15 columns at p,
// when its rounding to 7 significant digits lies in [0.1, 10^7): k digits
// before the point and 7 - k after it, right-aligned in 11 columns, 4 blanks
// after them. Returns false, having written nothing, for the exponent
// notation. A float times 10^8 or less is exact in double, so the rounding
// is exact.
inline bool list_real_fixed(char* p, float value) {
  const double av = std::fabs(static_cast<double>(value));
  if (!(av >= 0.0995 && av < 1e7)) return false;  // also NaN
  int k = 0;  // digits before the point
  std::uint32_t n = 0;
  if (av < 0.1) {
    if (round_half_away(av * 1e8) < 10000000ULL) return false;
    n = 1000000;  // 0.1000000
  } else {
    if (av >= 1.0) {
      k = 1;
      while (k < 7 && av >= kPow10[k]) ++k;
    }
    n = static_cast<std::uint32_t>(round_half_away(av * kPow10[7 - k]));
    if (n >= 10000000) {  // the rounding carried into one more digit
      if (++k == 8) return false;
      n = static_cast<std::uint32_t>(round_half_away(av * kPow10[7 - k]));
    }
  }
  // n has exactly seven digits. They go into the low seven bytes of a word,
  // the first digit lowest, and the point is spliced in after the first k.
  const std::uint32_t hi = n / 10000, lo = n - hi * 10000;
  auto pair = [](std::uint32_t v) {
    std::uint16_t two;
    std::memcpy(&two, kDigitPairs.c + 2 * v, 2);
    return static_cast<std::uint64_t>(two);
  };
  const std::uint64_t digits = ('0' + hi / 100) | pair(hi % 100) << 8 | pair(lo / 100) << 24 | pair(lo % 100) << 40;
  const std::uint64_t before = (std::uint64_t{1} << (8 * k)) - 1;  // the bytes of the first k digits
  const std::uint64_t text = (digits & before) | ((digits & ~before) << 8) | (std::uint64_t{'.'} << (8 * k));
  std::memcpy(p, "        ", 8);
  std::memcpy(p + 7, "        ", 8);
  std::memcpy(p + 3, &text, 8);  // ends in column 11
  int first = 3;
  if (k == 0) p[--first] = '0';
  if (value < 0.0f) p[--first] = '-';
  return true;
}

}  // namespace

void put_a(std::string& out, std::string_view text, int w) {
  if (w <= 0) return;
  if (static_cast<int>(text.size()) >= w) {
    out.append(text.substr(0, static_cast<std::size_t>(w)));
  } else {
    out.append(static_cast<std::size_t>(w) - text.size(), ' ');
    out.append(text);
  }
}

void put_a(char* p, std::string_view text, int w) {
  if (w <= 0) return;
  if (static_cast<int>(text.size()) >= w) {
    std::memcpy(p, text.data(), static_cast<std::size_t>(w));
  } else {
    place(p, text.data(), static_cast<int>(text.size()), w);
  }
}

namespace {
// The text of Iw, ending at `end` (room 20 before it).
char* i_text(char* end, std::int64_t value) {
  // The magnitude as unsigned, so the most negative value has one too.
  const std::uint64_t mag =
      value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  char* p = digits_back(end, mag);
  if (value < 0) *--p = '-';
  return p;
}
}  // namespace

bool detail::put_i_any(char* out, std::int64_t value, int w) {
  if (w <= 0) return false;
  // The magnitude as unsigned, so the most negative value has one too.
  const std::uint64_t mag =
      value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  const bool small = mag <= 0xFFFFFFFFu;
  const int len = (small ? count_digits(static_cast<std::uint32_t>(mag)) : count_digits(mag)) + (value < 0 ? 1 : 0);
  if (len > w) {
    std::memset(out, '*', static_cast<std::size_t>(w));
    return false;
  }
  blanks(out, w - len);
  char* e = small ? digits_back(out + w, static_cast<std::uint32_t>(mag)) : digits_back(out + w, mag);
  if (value < 0) *--e = '-';
  return true;
}

bool put_i(std::string& out, std::int64_t value, int w) {
  if (w > kBlankRun) {
    Backwards<kBlankRun> b;
    return emit(out, b, i_text(b.end(), value), w);
  }
  char field[kBlankRun];
  const bool fits = put_i(field, value, w);
  if (w > 0) out.append(field, static_cast<std::size_t>(w));
  return fits;
}

namespace {
// Fw.d text (or the non-finite names) ending at end; see f_text.
char* f_or_nonfinite_text(char* end, float value, int w, int d) {
  if (!std::isfinite(value)) {
    std::string_view t = nonfinite_text(value);
    end -= t.size();
    std::memcpy(end, t.data(), t.size());
    return end;
  }
  return f_text(end, value, w, d < 0 ? 0 : d);
}
}  // namespace

// Wider fraction parts than any record layout uses go the plain way.
constexpr int kMaxFastFraction = 200;

bool put_f(std::string& out, float value, int w, int d) {
  if (w > 0 && w <= kBlankRun) {
    char field[kBlankRun];
    const bool fits = put_f(field, value, w, d);
    out.append(field, static_cast<std::size_t>(w));
    return fits;
  }
  if (d > kMaxFastFraction) return detail::put_f_general(out, value, w, d);
  Backwards<kFTextRoom + 8> b;
  return emit(out, b, f_or_nonfinite_text(b.end(), value, w, d), w);
}

namespace {
// Everything f_fast leaves: large magnitudes, wide fractions, non-finite
// values. Kept apart so that the common path carries no big buffers.
[[gnu::noinline]] bool put_f_rest(char* out, float value, int w, int d) {
  if (d > kMaxFastFraction) {
    std::string field;
    const bool fits = detail::put_f_general(field, value, w, d);
    std::memcpy(out, field.data(), field.size());
    return fits;
  }
  Backwards<kFTextRoom + 8> b;
  return emit(out, b, f_or_nonfinite_text(b.end(), value, w, d), w);
}
}  // namespace

bool detail::put_f_any(char* out, float value, int w, int d) {
  bool fits = false;
  if (f_fast(out, value, w, d, fits)) return fits;
  return put_f_rest(out, value, w, d);
}

namespace {
// The exponent notation, zero, and the non-finite values.
[[gnu::noinline]] void put_list_real_rest(char* p, float value) {
  if (value == 0.0f) {
    std::memcpy(p, kListZero.data(), kListZero.size());
    return;
  }
  if (!std::isfinite(value)) {
    std::string_view t = nonfinite_text(value);
    place(p, t.data(), static_cast<int>(t.size()), kListRealWidth);
    return;
  }
  // Exponent notation: one digit, the point, seven digits.
  char s[64];
  const double av = std::fabs(static_cast<double>(value));
  int k = exponent_text(s, value < 0.0f ? -av : av, 8, 2);
  place(p, s, k, kListRealWidth);
}
}  // namespace

void put_list_real(char* p, float value) {
  if (!list_real_fixed(p, value)) put_list_real_rest(p, value);
}

void put_list_real(std::string& out, float value) {
  char field[kListRealWidth];
  put_list_real(field, value);
  out.append(field, kListRealWidth);
}

void put_list_double(char* p, double value) {
  if (!std::isfinite(value)) {
    std::string_view t = nonfinite_text(value);
    place(p, t.data(), static_cast<int>(t.size()), 24);
    return;
  }
  double av = std::fabs(value);
  if (av != 0.0) {
    char digits[200];
    int exponent = 0;
    int n = exact_digits(av, digits, exponent);
    exponent = round_digits(digits, n, 15, exponent);
    if (exponent >= -1 && exponent < 15) {
      // Fixed notation with 15 significant digits in 20 columns and 4 blanks.
      int k = exponent + 1;  // digits before the point (0 below 1)
      char s[48];
      int len = 0;
      if (value < 0) s[len++] = '-';
      if (k <= 0) {
        s[len++] = '0';
      } else {
        for (int i = 0; i < k; ++i) s[len++] = digits[i];
      }
      s[len++] = '.';
      for (int i = (k > 0 ? k : 0); i < 15; ++i) s[len++] = digits[i];
      place(p, s, len, 20);
      std::memset(p + 20, ' ', 4);
      return;
    }
  }
  char s[64];
  int k = exponent_text(s, value, 16, 3);
  place(p, s, k, 24);
}

void put_list_double(std::string& out, double value) {
  char field[24];
  put_list_double(field, value);
  out.append(field, sizeof field);
}

// ---- the plain forms the fast paths are checked against

namespace detail {

bool put_f_general(std::string& out, float value, int w, int d) {
  if (!std::isfinite(value)) {
    std::string_view t = nonfinite_text(value);
    return place(out, t.data(), static_cast<int>(t.size()), w);
  }
  if (d < 0) d = 0;
  // The exact expansion of |value|, rounded at the d-th digit after the point.
  const bool neg = value < 0.0f;
  char buf[kFTextRoom];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(value)), std::chars_format::fixed,
                         kExactFraction);
  std::string digits(buf, r.ptr);
  const std::size_t point = digits.find('.');
  digits.erase(point, 1);  // digits of |value| * 10^kExactFraction
  const std::size_t cut = point + static_cast<std::size_t>(d < kExactFraction ? d : kExactFraction);
  const bool up = cut < digits.size() && digits[cut] >= '5';
  digits.resize(cut);
  if (up) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  digits.append(static_cast<std::size_t>(d > kExactFraction ? d - kExactFraction : 0), '0');
  // digits: round(|value| * 10^d); the last d of them follow the point.
  std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(d));
  while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
  std::string text = neg ? "-" : "";
  if (whole != "0" && !whole.empty()) text += whole;
  else if (static_cast<int>(text.size()) + 2 + d <= w) text += '0';
  text += '.';
  text += digits.substr(digits.size() - static_cast<std::size_t>(d));
  return place(out, text.data(), static_cast<int>(text.size()), w);
}

void put_list_real_general(std::string& out, float value) {
  if (!std::isfinite(value)) {
    std::string_view t = nonfinite_text(value);
    place(out, t.data(), static_cast<int>(t.size()), kListRealWidth);
    return;
  }
  const double av = std::fabs(static_cast<double>(value));
  if (av != 0.0) {
    char digits[200];
    int exponent = 0;
    const int n = exact_digits(av, digits, exponent);
    exponent = round_digits(digits, n, 7, exponent);
    if (exponent >= -1 && exponent < 7) {
      std::string text = value < 0.0f ? "-" : "";
      const int k = exponent + 1;  // digits before the point
      if (k == 0) text += '0';
      text.append(digits, static_cast<std::size_t>(k));
      text += '.';
      text.append(digits + k, static_cast<std::size_t>(7 - k));
      place(out, text.data(), static_cast<int>(text.size()), 11);
      out.append(4, ' ');
      return;
    }
  }
  char s[64];
  const int k = exponent_text(s, value < 0.0f ? -av : av, 8, 2);
  place(out, s, k, kListRealWidth);
}

}  // namespace detail

}  // namespace textio
