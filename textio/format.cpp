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

void put_stars(std::string& out, int w) { out.append(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

void put_right(std::string& out, std::string_view s, int w) {
  if (static_cast<int>(s.size()) < w) out.append(static_cast<std::size_t>(w) - s.size(), ' ');
  out.append(s);
}

// Exact decimal digits of |v| in scientific form: digits[0..n) and the
// decimal exponent of the first digit. A float's exact expansion is at most
// about 112 significant digits, so 120 after the point is always exact.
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

void put_exponent_form(std::string& out, double v, int keep, int w, int expdigits) {
  char digits[200];
  int exponent = 0;
  char s[64];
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
  k += len;
  put_right(out, std::string_view(s, static_cast<std::size_t>(k)), w);
}

bool put_nonfinite(std::string& out, double v, int w) {
  std::string_view t = std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity");
  if (static_cast<int>(t.size()) > w) {
    put_stars(out, w);
    return false;
  }
  put_right(out, t, w);
  return true;
}

}  // namespace

void put_a(std::string& out, std::string_view text, int w) {
  if (w <= 0) return;
  if (static_cast<int>(text.size()) >= w) {
    out.append(text.substr(0, static_cast<std::size_t>(w)));
  } else {
    put_right(out, text, w);
  }
}

bool put_i(std::string& out, std::int64_t value, int w) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  if (static_cast<int>(s.size()) > w) {
    put_stars(out, w);
    return false;
  }
  put_right(out, s, w);
  return true;
}

bool put_f(std::string& out, float value, int w, int d) {
  if (!std::isfinite(value)) return put_nonfinite(out, value, w);
  if (d < 0) d = 0;
  bool neg = value < 0.0f;
  double av = std::fabs(static_cast<double>(value));
  // Integer digits of the value scaled by 10^d, rounded half away from zero.
  char digits[80];
  int nd = 0;
  if (d <= 12 && av * kPow10[d] < 9.0e15) {
    // A float times 10^d (d <= 12) is exact in double, so the tie test of
    // llround is exact too.
    auto r = std::to_chars(digits, digits + sizeof digits,
                           static_cast<std::uint64_t>(std::llround(av * kPow10[d])));
    nd = static_cast<int>(r.ptr - digits);
  } else {
    // Large magnitudes: a float this large is a whole number, or d is wide
    // enough to hold the exact expansion.
    char buf[200];
    auto r = std::to_chars(buf, buf + sizeof buf, av, std::chars_format::fixed, d > 60 ? 60 : d);
    for (char* p = buf; p < r.ptr; ++p)
      if (*p != '.') digits[nd++] = *p;
    for (int i = 60; i < d && nd < static_cast<int>(sizeof digits); ++i) digits[nd++] = '0';
  }
  // digits hold round(|v| * 10^d); split off the d fraction digits.
  char s[96];
  int k = 0;
  if (neg) s[k++] = '-';
  int intlen = nd - d;
  bool zero_int = intlen <= 0 || (intlen == 1 && digits[0] == '0');
  if (zero_int) {
    s[k++] = '0';
  } else {
    std::memcpy(s + k, digits, static_cast<std::size_t>(intlen));
    k += intlen;
  }
  s[k++] = '.';
  for (int i = 0; i < d; ++i) {
    int src = nd - d + i;
    s[k++] = src >= 0 ? digits[src] : '0';
  }
  if (k > w && zero_int) {
    // The 0 before the point is optional when the field is too narrow for it.
    int at = neg ? 1 : 0;
    std::memmove(s + at, s + at + 1, static_cast<std::size_t>(k - at - 1));
    --k;
  }
  if (k > w) {
    put_stars(out, w);
    return false;
  }
  put_right(out, std::string_view(s, static_cast<std::size_t>(k)), w);
  return true;
}

void put_list_real(std::string& out, float value) {
  if (!std::isfinite(value)) {
    put_nonfinite(out, value, 15);
    return;
  }
  double av = std::fabs(static_cast<double>(value));
  bool neg = value < 0.0f;
  if (av != 0.0 && av < 1e7) {
    // Fixed notation when the value rounded to 7 significant digits lies in
    // [0.1, 10^7): 7 - k digits after the point, k digits before it.
    int k = 0;
    std::uint64_t n = 0;
    bool fixed = true;
    if (av < 0.1) {
      n = static_cast<std::uint64_t>(std::llround(av * 1e8));
      if (n >= 10000000ULL) {
        n = 1000000ULL;  // 0.1000000
      } else {
        fixed = false;
      }
    } else {
      if (av >= 1.0) {
        k = 1;
        while (k < 7 && av >= kPow10[k]) ++k;
      }
      n = static_cast<std::uint64_t>(std::llround(av * kPow10[7 - k]));
      if (n >= 10000000ULL) {  // the rounding carried into one more digit
        ++k;
        if (k == 8) {
          fixed = false;
        } else {
          n = static_cast<std::uint64_t>(std::llround(av * kPow10[7 - k]));
        }
      }
    }
    if (fixed) {
      int frac = 7 - k;
      char s[32];
      int len = 0;
      if (neg) s[len++] = '-';
      std::uint64_t ip = n / kPow10i[frac];
      std::uint64_t fp = n % kPow10i[frac];
      auto r = std::to_chars(s + len, s + sizeof s, ip);
      len = static_cast<int>(r.ptr - s);
      s[len++] = '.';
      for (int i = frac - 1; i >= 0; --i) {
        s[len + i] = static_cast<char>('0' + fp % 10);
        fp /= 10;
      }
      len += frac;
      put_right(out, std::string_view(s, static_cast<std::size_t>(len)), 11);
      out.append(4, ' ');
      return;
    }
  }
  // Exponent notation, zero included: one digit, the point, seven digits.
  put_exponent_form(out, neg ? -av : av, 8, 15, 2);
}

void put_list_double(std::string& out, double value) {
  if (!std::isfinite(value)) {
    put_nonfinite(out, value, 24);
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
      put_right(out, std::string_view(s, static_cast<std::size_t>(len)), 20);
      out.append(4, ' ');
      return;
    }
  }
  put_exponent_form(out, value, 16, 24, 3);
}

}  // namespace textio
