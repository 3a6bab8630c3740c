#include "common/EF_ParseUtilities.hpp"

#include <algorithm>
#include <cstring>

namespace ensim {
namespace {

// Scratch capacities: a header line is taken up to 32768 characters, a file
// name up to 4096; anything longer is cut without notice.
constexpr std::size_t kLineCapacity = 32768;
constexpr std::size_t kNameCapacity = 4096;

// The trimmed length: trailing blanks do not count, a tab does.
std::size_t trimmed_length(const char* s, std::size_t n) {
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

// Copies `in` (cut to `cap`) into `buf`, turns tabs and/or slashes into
// blanks and returns the left-adjusted, trimmed view of the copy. Blanks past
// the copied characters are implicit: nothing reads beyond the trimmed end.
struct Copy {
  char* p;        // position 1 of the left-adjusted copy
  std::size_t n;  // its trimmed length
  std::string_view view() const { return std::string_view(p, n); }
};

Copy working_copy(std::string_view in, char* buf, std::size_t cap, bool detab, bool deslash) {
  std::size_t n = std::min(in.size(), cap);
  std::memcpy(buf, in.data(), n);
  n = trimmed_length(buf, n);
  for (std::size_t i = 0; i < n; ++i) {
    char& c = buf[i];
    if (detab && c == '\t') c = ' ';
    if (deslash && (c == 28 || c == '/')) c = ' ';
  }
  n = trimmed_length(buf, n);  // the edits may have blanked the tail
  std::size_t k = 0;
  while (k < n && buf[k] == ' ') ++k;
  return {buf + k, n - k};
}

// 32-bit arithmetic as the formulas were written for: wrapping, never
// undefined, with division truncating toward zero (C++ already truncates).
std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
std::int32_t mul(std::int32_t a, std::int32_t b) { return wrap(static_cast<std::int64_t>(a) * b); }
std::int32_t add(std::int32_t a, std::int32_t b) { return wrap(static_cast<std::int64_t>(a) + b); }
std::int32_t sub(std::int32_t a, std::int32_t b) { return wrap(static_cast<std::int64_t>(a) - b); }

}  // namespace

std::int32_t SPLITLINE(TextIn line, TextOut firstWord, TextOut rest) {
  // Shared by every call (the routine is never entered again while it runs).
  static char LOCALLINE[kLineCapacity];
  const Copy work = working_copy(line.v, LOCALLINE, kLineCapacity, true, false);
  const std::size_t n = work.n;
  if (n == 0) return 0;
  char* c = work.p;  // positions 1..n are c[0..n-1]
  const std::string_view copy = work.view();

  // The first blank is taken before a leading quote is blanked out, so an
  // unclosed quote still splits at the same place.
  const std::size_t first_blank = copy.find(' ');
  const std::size_t b = first_blank == std::string_view::npos ? 0 : first_blank + 1;

  if (c[0] == '"') {
    const std::size_t close = copy.find('"', 1);
    const std::size_t q = close == std::string_view::npos ? 1 : close + 1;
    c[0] = ' ';
    if (q >= 2) {
      firstWord.assign(std::string_view(c + 1, q - 2));
      if (q == n) {
        rest.assign("");
        return 1;
      }
      rest.assign(std::string_view(c + q, n - q));
      rest.left_adjust();
      return 2;
    }
  }
  if (b > 0) {
    firstWord.assign(std::string_view(c, b));
    // Assigned first, left-adjusted after: the blanks between the words
    // count against the rest's width.
    rest.assign(std::string_view(c + b, n - b));
    rest.left_adjust();
    return 2;
  }
  firstWord.assign(std::string_view(c, n));
  rest.assign("");
  return 1;
}

std::int32_t EXTRACTFILENAMEROOT(TextIn fileName, TextOut root) {
  static char LOCALVALUE[kNameCapacity];
  const std::string_view copy = working_copy(fileName.v, LOCALVALUE, kNameCapacity, false, true).view();
  if (copy.empty()) return 0;
  const std::size_t p = copy.rfind(' ');
  root.assign(p == std::string_view::npos ? copy : copy.substr(p + 1));
  return 1;
}

std::int32_t COUNTWORDS(TextIn line) {
  const std::string_view s = line.v.substr(0, std::min(line.v.size(), kLineCapacity));
  std::int32_t count = 0;
  bool in_word = false;
  for (char ch : s) {
    const bool sep = ch == ' ' || ch == '\t';
    if (!sep && !in_word) ++count;
    in_word = !sep;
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
  const std::int32_t t = sub(month, 14) / 12;
  const std::int32_t a = mul(1461, add(add(year, 4800), t)) / 4;
  const std::int32_t b = mul(367, sub(sub(month, 2), mul(12, t))) / 12;
  const std::int32_t c = mul(3, add(add(year, 4900), t) / 100) / 4;
  return sub(add(add(sub(day, 32075), a), b), c);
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
