// Number texts through every way a free-format read takes a value: a read of
// a text with and without a status, and one value given on its own, into
// each kind of number target. All must agree with the shared table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/number_cases.hpp"
#include "textio/list_read.hpp"
#include "textio/run_end.hpp"

namespace {

template <class T>
std::string bits(T v) {
  unsigned char b[sizeof v];
  std::memcpy(b, &v, sizeof v);
  std::string s;
  for (unsigned char c : b) s += std::to_string(c) + ".";
  return s;
}

// Reads `text` into a target preset to `preset` all three ways; expects
// status `st`, and then `want` (bit for bit, so the sign of a zero counts),
// or the preset left as it was.
template <class T>
void expect_read(const std::string& text, int st, T want, T preset) {
  const std::string where = text.size() > 40 ? text.substr(0, 20) + "..(" + std::to_string(text.size()) + ")" : text;
  const std::string expected = bits(st == 0 ? want : preset);
  // An empty text holds no value: the read of it reaches the end of data.
  const int list_st = text.empty() ? -1 : st;
  T v = preset;
  int got = -7;
  textio::read_text(text, &got, v);
  EXPECT_EQ(got, list_st) << where;
  EXPECT_EQ(bits(v), expected) << where << ": " << v;

  v = preset;
  EXPECT_EQ(textio::read_value(textio::target(v), text), st) << where;
  EXPECT_EQ(bits(v), expected) << where << ": " << v;

  v = preset;
  int failure = 0;
  try {
    textio::read_text(text, nullptr, v);
  } catch (const textio::RunFailure& f) {
    failure = f.number;
  }
  EXPECT_EQ(failure, text.empty() ? 24 : st) << where;
  EXPECT_EQ(bits(v), expected) << where;
}

TEST(ListReadNumbers, RealsOfAnyLengthAndMagnitude) {
  for (const testsupport::RealCase& c : testsupport::real_cases()) {
    expect_read<float>(c.text, c.st32, c.f32, 42.5f);
    expect_read<double>(c.text, c.st64, c.f64, 42.5);
  }
}

TEST(ListReadNumbers, IntegersOfAnyLength) {
  for (const testsupport::IntegerCase& c : testsupport::integer_cases()) {
    expect_read<std::int16_t>(c.text, c.st16, static_cast<std::int16_t>(c.value), 42);
    expect_read<std::int32_t>(c.text, c.st32, c.value, 42);
  }
}

TEST(ListReadNumbers, LongValuesAmongOthers) {
  // A value past any length a buffer might have, between two short ones.
  const std::string long_zero = "0." + std::string(5000, '0');
  float a = 1, b = 1, c = 1;
  int st = -7;
  textio::read_text("2.5 " + long_zero + "1e-5000 " + long_zero + "1d3,7", &st, a, b, c);
  EXPECT_EQ(st, 59);  // the D of the second long value
  EXPECT_EQ(a, 2.5f);
  EXPECT_EQ(bits(b), bits(0.0f));  // 1e-10001: below half the least subnormal
  EXPECT_EQ(c, 1.0f);
}

}  // namespace
