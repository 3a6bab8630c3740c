#include "textio/format.hpp"

#include <gtest/gtest.h>

#include <string>

using textio::put_a;
using textio::put_f;
using textio::put_i;
using textio::put_list_real;

namespace {

struct FCase {
  float v;
  int w, d;
  const char* want;
  bool fits;
};

TEST(FixedFields, FwdRoundsAndAligns) {
  const FCase cases[] = {
      {-999.0f, 10, 2, "   -999.00", true},
      {0.0f, 10, 2, "      0.00", true},
      {-0.0f, 10, 2, "      0.00", true},    // negative zero prints without a sign
      {-0.001f, 10, 2, "     -0.00", true},  // below zero, rounds to zero: keeps its sign
      {0.125f, 10, 2, "      0.13", true},   // exact tie: half away from zero
      {-0.125f, 10, 2, "     -0.13", true},
      {2.675f, 10, 2, "      2.67", true},  // binary value is below the tie
      {12.5f, 10, 0, "       13.", true},
      {1234567.0f, 10, 2, "1234567.00", true},
      {12345678.0f, 10, 2, "**********", false},
      {0.25f, 4, 2, "0.25", true},
      {0.25f, 3, 2, ".25", true},  // the optional zero gives way in a tight field
      {-79.4f, 10, 4, "  -79.4000", true},
      {1.0f, 16, 7, "       1.0000000", true},
      {3.0e9f, 10, 0, "3000000000.", false},
  };
  for (const auto& c : cases) {
    std::string out;
    bool fits = put_f(out, c.v, c.w, c.d);
    if (c.fits) {
      EXPECT_EQ(out, c.want) << c.v;
    } else {
      EXPECT_EQ(out, std::string(static_cast<std::size_t>(c.w), '*')) << c.v;
    }
    EXPECT_EQ(fits, c.fits) << c.v;
  }
}

TEST(FixedFields, IwRightAlignsOrOverflows) {
  struct Case {
    int value, width;
    const char* field;
    bool fits;
  };
  static constexpr Case kCases[] = {
      {42, 3, " 42", true},      {-7, 5, "   -7", true},
      {0, 1, "0", true},         {1234, 3, "***", false},
      {-10, 2, "**", false},     {-9, 2, "-9", true},
      {99999, 5, "99999", true}, {-2147483647 - 1, 11, "-2147483648", true},
  };
  for (const Case& c : kCases) {
    std::string out;
    EXPECT_EQ(put_i(out, c.value, c.width), c.fits) << "I" << c.width << " of " << c.value;
    EXPECT_EQ(out, c.field) << "I" << c.width << " of " << c.value;
  }
}

// Aw in both forms, across the widths where its copies change shape.
TEST(FixedFields, AwRightAlignsOrCuts) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz!?#$%&*+";
  for (std::size_t len : {0u, 1u, 3u, 4u, 7u, 8u, 15u, 16u, 17u, 32u, 33u, 70u}) {
    const std::string text = letters.substr(0, len);
    for (int w : {-1, 0, 1, 3, 4, 5, 8, 9, 16, 17, 31, 33, 40, 80}) {
      const auto width = static_cast<std::size_t>(w > 0 ? w : 0);
      const std::string want = len >= width ? text.substr(0, width) : std::string(width - len, ' ') + text;
      std::string s = "<";
      put_a(s, text, w);
      EXPECT_EQ(s, "<" + want) << len << " A" << w;
      std::string p(width + 1, '?');
      put_a(p.data(), text, w);
      EXPECT_EQ(p, want + "?") << len << " A" << w;
    }
  }
}

struct RealCase {
  float v;
  const char* want;
};

TEST(ListReal, FixedAndExponentForms) {
  const RealCase cases[] = {
      {1.0f, "   1.000000    "},       {2010.0f, "   2010.000    "},
      {-999.0f, "  -999.0000    "},    {0.25f, "  0.2500000    "},
      {0.1f, "  0.1000000    "},       {9999999.0f, "   9999999.    "},
      {0.099f, "  9.8999999E-02"},     {0.0f, "  0.0000000E+00"},
      {1.0e10f, "  1.0000000E+10"},    {-1.5e-3f, " -1.5000000E-03"},
      {0.05f, "  5.0000001E-02"},      {0.01f, "  9.9999998E-03"},
      {-9999.9f, "  -9999.900    "},   {999.99994f, "   999.9999    "},
      {9999999.5f, "  1.0000000E+07"},  // rounds up out of it
      {-3.1f, "  -3.100000    "},
  };
  for (const auto& c : cases) {
    std::string out;
    put_list_real(out, c.v);
    EXPECT_EQ(out, c.want) << c.v;
    EXPECT_EQ(out.size(), 15u);
  }
}

}  // namespace
