// The store's own rules: month names.
#include <gtest/gtest.h>

#include <string_view>

#include "Utilities/area_Gavlo.hpp"

namespace {

TEST(Store, ImonthNamesTheMonthOfTheFirstThreeCharacters) {
  struct Case {
    std::string_view text;
    int month;
  };
  static constexpr Case kCases[] = {
      {"Jan", 1},
      {"Feb", 2},
      {"Mar", 3},
      {"Apr", 4},
      {"May", 5},
      {"Jun", 6},
      {"Jul", 7},
      {"Aug", 8},
      {"Sep", 9},
      {"Oct", 10},
      {"Nov", 11},
      {"Dec", 12},
      // Only the first three characters count, in their exact case.
      {"January", 1},
      {"Dec-31", 12},
      {"Sept", 9},
      {"jan", 0},
      {"JAN", 0},
      // Anything else is no month.
      {" Jan", 0},
      {"Ja", 0},
      {"", 0},
      {"Foo", 0},
  };
  for (const Case& c : kCases) EXPECT_EQ(gavlo::IMONTH(c.text), c.month) << '"' << c.text << '"';
}

}  // namespace
