// The integer fast paths of the number fields and of the value read against
// the plain, exact forms: they must agree on every value, so the tests sweep
// many values of each kind (ties, carries, field overflow, signs, zeros).
#include <gtest/gtest.h>

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/reference_format.hpp"
#include "textio/format.hpp"
#include "textio/list_read.hpp"

namespace {

// Formats through both the string form and the pointer form of put_f and checks that they agree. A
// field that does not fit gets a trailing '!', the same mark the reference formatter adds, so the
// two outputs compare directly. The pointer buffer is prefilled with '?' and is w wide (empty for
// w below 1), so any column put_f leaves unwritten shows up in the comparison.
std::string fast_f(float v, int w, int d) {
  std::string s;
  bool fits = textio::put_f(s, v, w, d);
  // The pointer form lays out the same characters.
  std::string p(static_cast<std::size_t>(w > 0 ? w : 0), '?');
  EXPECT_EQ(textio::put_f(p.data(), v, w, d), fits);
  EXPECT_EQ(p, s) << v;
  return s + (fits ? "" : "!");
}

// The exact form every fast result is held to.
std::string general_f(float v, int w, int d) { return reference::f_field(v, w, d); }

std::string fast_list(float v) {
  std::string s;
  textio::put_list_real(s, v);
  return s;
}

std::string general_list(float v) { return reference::list_real(v); }

// Values that stress the rounding: exact ties of d = 0, 2, 4, 7 (odd
// multiples of 1/2, 1/8, 1/32, 1/256), values next to them, carries through
// nines, powers of ten and their neighbours, and random bit patterns.
std::vector<float> sweep_values() {
  // Hand-picked edges: 3.4e38 near the float maximum, 1e-45 a denormal, and 16777216 (2^24), from
  // which consecutive floats lie 2 apart. The list also has large values whose digits overflow a
  // 10-wide field, and nines that carry when rounded.
  std::vector<float> v = {0.0f,        -0.0f,        0.125f,      -0.125f,     2.675f,    -0.001f,     0.005f,
                          -0.005f,     0.004999f,    9.995f,      99.995f,     -9.995f,   0.995f,      999999.94f,
                          9999999.0f,  1234567.0f,   12345678.0f, 3.0e9f,      1e10f,     1e18f,       1e19f,
                          1e30f,       3.4e38f,      -3.4e38f,    1e-45f,      -1e-45f,   1e-38f,      0.0995f,
                          0.09999999f, 0.099999994f, 0.1f,        0.99999994f, 9.999999f, 9.9999995f,  999.99994f,
                          -999.0f,     -9999.9f,     -99.9f,      -99.8f,      -99.7f,    16777216.0f, 16777218.0f};
  for (int j = 0; j < 2500; ++j) {
    for (float unit : {0.5f, 0.125f, 0.03125f, 1.0f / 256.0f}) {
      // With j = 1 and unit 0.125, t is 0.375, halfway between 0.37 and 0.38 at d = 2. The two
      // nextafter values sit just below and just above each tie. The largest, j = 2499 with unit
      // 0.5, is 2499.5.
      float t = (2.0f * static_cast<float>(j) + 1.0f) * unit;
      v.push_back(t);
      v.push_back(-t);
      v.push_back(std::nextafter(t, 0.0f));
      v.push_back(std::nextafter(t, 1e30f));
    }
  }
  for (int e = -12; e <= 12; ++e) {
    float p = std::pow(10.0f, static_cast<float>(e));
    // Powers of ten from 1e-12 to 1e12, computed in float, each with its two neighbours and its
    // negation.
    for (float q : {p, std::nextafter(p, 0.0f), std::nextafter(p, 1e30f), -p}) v.push_back(q);
  }
  // A fixed seed makes every run sweep the same values, so a failure repeats.
  std::mt19937 rng(12345);
  for (int i = 0; i < 25000; ++i) {
    std::uint32_t bits = rng();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Bit patterns that decode to infinity or NaN are skipped here; those three values are
    // appended once at the end.
    if (std::isfinite(f)) v.push_back(f);
    // Plausible readings: one or two decimals, -60 to 500.
    v.push_back(static_cast<float>(static_cast<int>(rng() % 56000) - 6000) / 10.0f);
    v.push_back(static_cast<float>(static_cast<int>(rng() % 560000) - 60000) / 100.0f);
  }
  v.push_back(std::numeric_limits<float>::infinity());
  v.push_back(-std::numeric_limits<float>::infinity());
  v.push_back(std::numeric_limits<float>::quiet_NaN());
  return v;
}

TEST(FastPaths, FixedFieldsAgreeWithTheExactExpansion) {
  const std::vector<float> values = sweep_values();
  struct Layout {
    int w, d;
    std::size_t stride;  // every value, or every stride-th
  };
  // The layouts the converter writes, on every value; tight and wide ones on a share (the last has zeros past
  // the exact expansion).
  const Layout layouts[] = {{10, 2, 1},  {10, 4, 1},  {10, 0, 1}, {16, 7, 1},  {15, 3, 1},    {8, 2, 3}, {9, 2, 3},
                            {16, 2, 3},  {17, 2, 5},  {4, 2, 5},  {3, 2, 5},   {5, 2, 5},     {1, 0, 5}, {40, 12, 5},
                            {40, 13, 5}, {60, 30, 9}, {0, 2, 9},  {12, -1, 9}, {260, 210, 97}};
  int mismatches = 0;
  // The layouts include w = 0, a negative d and a 260-wide field, which take the pointer form
  // through fast_f's buffer sizing as well.
  for (const Layout& l : layouts) {
    // A stride of 3 takes values 0, 3, 6 and so on, keeping the costly layouts to a share of the
    // sweep.
    for (std::size_t i = 0; i < values.size(); i += l.stride) {
      const float v = values[i];
      std::string a = fast_f(v, l.w, l.d), b = general_f(v, l.w, l.d);
      // Every mismatch is counted, but only the first 20 are reported, so a broken path does not
      // flood the log.
      if (a != b && ++mismatches <= 20)
        ADD_FAILURE() << "F" << l.w << "." << l.d << " of " << v << ": " << a << " vs " << b;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(FastPaths, ListRealsAgreeWithTheExactExpansion) {
  int mismatches = 0;
  for (float v : sweep_values()) {
    std::string a = fast_list(v), b = general_list(v);
    // The list form of every real in the sweep must be 15 characters.
    EXPECT_EQ(a.size(), 15u);
    if (a != b && ++mismatches <= 20) ADD_FAILURE() << v << ": '" << a << "' vs '" << b << "'";
  }
  EXPECT_EQ(mismatches, 0);
  // The pointer form writes the same 15 columns.
  char field[16] = {};
  // field is 16 long and zero-filled, so the 15 columns written leave a terminator for
  // EXPECT_STREQ.
  textio::put_list_real(field, -3.1f);
  EXPECT_STREQ(field, "  -3.100000    ");
}

TEST(FastPaths, IntegerFieldsMatchPrintf) {
  // Along with the values at the digit-count boundaries, the list holds the int64 extremes; the
  // minimum cannot be negated within int64.
  std::vector<std::int64_t> values = {0,
                                      1,
                                      -1,
                                      9,
                                      10,
                                      99,
                                      100,
                                      -99,
                                      -100,
                                      2010,
                                      32767,
                                      -32768,
                                      2147483647,
                                      -2147483647 - 1,
                                      std::numeric_limits<std::int64_t>::max(),
                                      std::numeric_limits<std::int64_t>::min()};
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    // Shifting the random 64 bits right by 0 to 63 places spreads the values over every digit
    // count.
    values.push_back(static_cast<std::int64_t>(rng()) >> (rng() % 64));
  }
  for (std::int64_t v : values) {
    char want[32];
    std::snprintf(want, sizeof want, "%" PRId64, v);
    const int len = static_cast<int>(std::strlen(want));
    // A width of 0 gives an empty field that never fits. A value too long for its width becomes w
    // asterisks: -100 has 4 characters, so in I3 it becomes "***" and fits is false.
    for (int w : {0, 1, 3, 4, 5, 6, 7, 8, 9, 12, 16, 17, 20, 25}) {
      std::string s;
      bool fits = textio::put_i(s, v, w);
      std::string expect = len <= w ? std::string(static_cast<std::size_t>(w - len), ' ') + want
                                    : std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*');
      ASSERT_EQ(s, expect) << v << " I" << w;
      ASSERT_EQ(fits, w > 0 && len <= w) << v << " I" << w;
      std::string p(static_cast<std::size_t>(w > 0 ? w : 0), '?');
      ASSERT_EQ(textio::put_i(p.data(), v, w), fits);
      ASSERT_EQ(p, s);
    }
  }
}

// Reading a real takes a shortcut for plain decimals; from_chars is the
// rule it must give the same value by.
TEST(FastPaths, PlainDecimalsReadAsFromChars) {
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "-0.0",
                                    "+3.25",
                                    ".5",
                                    "5.",
                                    "-.5",
                                    "16777216",
                                    "16777217",
                                    "16777216.5",
                                    "0.0000000001",
                                    "0.00000000001",
                                    "1.0000001",
                                    "3.4028235",
                                    "123.4567891",
                                    "9999999.5",
                                    "-9.995",
                                    "2.675",
                                    "0.1",
                                    "0.3",
                                    "1234567.8",
                                    "99999999999999999999",
                                    "1e3",
                                    "1.5E2"};
  std::mt19937 rng(99);
  for (int i = 0; i < 30000; ++i) {
    // m / 10^f with m up to 2^25 and f up to 11: both sides of the shortcut's limits.
    std::uint32_t m = rng() % (1u << (rng() % 26));
    int f = static_cast<int>(rng() % 12);
    std::string digits = std::to_string(m);
    // Leading zeros make sure a digit stands before the point: m = 5 with f = 3 gives "0005", and
    // the point inserted at 1 makes "0.005".
    if (static_cast<int>(digits.size()) <= f) digits.insert(0, static_cast<std::size_t>(f + 1) - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(f), ".");
    texts.push_back((rng() % 2 ? "-" : "") + digits);
  }
  for (const std::string& t : texts) {
    // from_chars takes no leading '+', so the expected values are read from past it, while
    // read_value gets the whole text.
    const char* b = t.data() + (t[0] == '+' ? 1 : 0);
    float want_f = 0;
    double want_d = 0;
    std::from_chars(b, t.data() + t.size(), want_f);
    std::from_chars(b, t.data() + t.size(), want_d);
    // The targets start at -1 so a read that writes nothing cannot pass as 0.
    float got_f = -1;
    double got_d = -1;
    // read_value returns 0 on success; each text is read into both a float and a double target.
    ASSERT_EQ(textio::read_value(textio::target(got_f), t), 0) << t;
    ASSERT_EQ(textio::read_value(textio::target(got_d), t), 0) << t;
    // memcmp compares the bits, so a -0 read as 0, or a value one ulp away, fails.
    ASSERT_EQ(std::memcmp(&got_f, &want_f, sizeof got_f), 0) << t << ": " << got_f << " vs " << want_f;
    ASSERT_EQ(std::memcmp(&got_d, &want_d, sizeof got_d), 0) << t << ": " << got_d << " vs " << want_d;
  }
}

}  // namespace
