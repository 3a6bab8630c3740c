#include "textio/format.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using textio::put_a;
using textio::put_f;
using textio::put_i;
using textio::put_list_real;

namespace {

// A field in both forms: the std::string one appends it, the pointer one
// lays it out between two guard bytes that it leaves alone. put takes either
// destination.
template <class Put>
void expect_field(Put put, int w, const std::string& want, bool fits) {
  std::string s = "<";
  EXPECT_EQ(put(s), fits);
  EXPECT_EQ(s, "<" + want);
  std::string p = "<" + std::string(static_cast<std::size_t>(w > 0 ? w : 0), '?') + ">";
  EXPECT_EQ(put(p.data() + 1), fits);
  EXPECT_EQ(p, "<" + want + ">");
}

// The rules written out, where the sweeps against the exact expansion only
// compare; and the edges of the inline front for two decimals in eight
// columns or more, which makes no fit test of its own: the values that
// round across 9999.99 or 10000.00, both signs, in seven, eight and nine
// columns.
TEST(FixedFields, FwdRoundsAndAligns) {
  struct Case {
    float v;
    int w, d;
    const char* want;
    bool fits;
  };
  const Case cases[] = {
      {-999.0f, 10, 2, "   -999.00", true},
      {0.0f, 10, 2, "      0.00", true},
      {-0.0f, 10, 2, "      0.00", true},    // negative zero prints without a sign
      {-0.001f, 10, 2, "     -0.00", true},  // below zero, rounds to zero: keeps its sign
      {0.125f, 10, 2, "      0.13", true},   // exact tie: half away from zero
      {-0.125f, 10, 2, "     -0.13", true},
      {2.675f, 10, 2, "      2.67", true},   // binary value is below the tie
      {9.995f, 10, 2, "      9.99", true},   // 9.99499988...
      {99.875f, 10, 2, "     99.88", true},  // carry from a tie
      {12.5f, 10, 0, "       13.", true},
      {0.5f, 10, 0, "        1.", true},
      {1234567.0f, 10, 2, "1234567.00", true},
      {9999999.0f, 10, 2, "9999999.00", true},
      {-999999.94f, 10, 2, "-999999.94", true},
      {12345678.0f, 10, 2, "**********", false},
      {-9999999.0f, 10, 2, "**********", false},
      {0.25f, 4, 2, "0.25", true},
      {0.25f, 3, 2, ".25", true},  // the optional zero gives way in a tight field
      {-0.25f, 4, 2, "-.25", true},
      {-79.4f, 10, 4, "  -79.4000", true},
      {1.0f, 16, 7, "       1.0000000", true},
      {1.0f / 16384.0f, 20, 13, "     0.0000610351563", true},  // a tie past 12 digits
      {3.0e9f, 10, 0, "**********", false},
      {std::numeric_limits<float>::infinity(), 10, 2, "  Infinity", true},
      // 9999.99414..., 9999.99511..., 9999.99609...
      {9999.994f, 8, 2, " 9999.99", true},
      {-9999.994f, 8, 2, "-9999.99", true},
      {9999.995f, 8, 2, "10000.00", true},
      {-9999.995f, 8, 2, "********", false},
      {-9999.996f, 8, 2, "********", false},
      {-9999.994f, 9, 2, " -9999.99", true},
      {9999.995f, 9, 2, " 10000.00", true},
      {-9999.995f, 9, 2, "-10000.00", true},
      {-9999.996f, 9, 2, "-10000.00", true},
      {9999.99f, 7, 2, "9999.99", true},
      {-999.99f, 7, 2, "-999.99", true},
      {-9999.99f, 7, 2, "*******", false},
      {-1000.0f, 7, 2, "*******", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "F" << c.w << "." << c.d << " of " << c.v);
    expect_field([&](auto&& out) { return put_f(out, c.v, c.w, c.d); }, c.w, c.want, c.fits);
  }
}

// With the edges of the inline front for below 10^4 in five columns or
// more, which makes no fit test of its own.
TEST(FixedFields, IwRightAlignsOrOverflows) {
  struct Case {
    int value, width;
    const char* field;
    bool fits;
  };
  static constexpr Case kCases[] = {
      {42, 3, " 42", true},       {-7, 5, "   -7", true},
      {0, 1, "0", true},          {1234, 3, "***", false},
      {-10, 2, "**", false},      {-9, 2, "-9", true},
      {99999, 5, "99999", true},  {-2147483647 - 1, 11, "-2147483648", true},
      {9999, 4, "9999", true},    {10000, 4, "****", false},
      {-999, 4, "-999", true},    {-1000, 4, "****", false},
      {9999, 5, " 9999", true},   {10000, 5, "10000", true},
      {-9999, 5, "-9999", true},  {-10000, 5, "*****", false},
      {-1000, 5, "-1000", true},  {-10000, 6, "-10000", true},
      {10000, 6, " 10000", true}, {-999, 5, " -999", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "I" << c.width << " of " << c.value);
    expect_field([&](auto&& out) { return put_i(out, c.value, c.width); }, c.width, c.field, c.fits);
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
      {1.0f, "   1.000000    "},
      {2010.0f, "   2010.000    "},
      {-999.0f, "  -999.0000    "},
      {0.25f, "  0.2500000    "},
      {0.1f, "  0.1000000    "},
      {9999999.0f, "   9999999.    "},
      {0.099f, "  9.8999999E-02"},
      {0.0f, "  0.0000000E+00"},
      {1.0e10f, "  1.0000000E+10"},
      {-1.5e-3f, " -1.5000000E-03"},
      {0.05f, "  5.0000001E-02"},
      {0.01f, "  9.9999998E-03"},
      {-9999.9f, "  -9999.900    "},
      {999.99994f, "   999.9999    "},
      {9999999.5f, "  1.0000000E+07"},  // rounds up out of it
      {-3.1f, "  -3.100000    "},
      // The fixed form's longest and its edges: it makes no fit test of its own.
      {-0.1f, " -0.1000000    "},
      {-9999999.0f, "  -9999999.    "},
      {-1.0e7f, " -1.0000000E+07"},
      {0.099999994f, "  9.9999994E-02"},
      {-0.099999994f, " -9.9999994E-02"},
      {0.99999994f, "  0.9999999    "},
      {9.999999f, "   9.999999    "},
      {-0.99999994f, " -0.9999999    "},
  };
  for (const auto& c : cases) {
    std::string out;
    put_list_real(out, c.v);
    EXPECT_EQ(out, c.want) << c.v;
    EXPECT_EQ(out.size(), 15u);
  }
}

}  // namespace
