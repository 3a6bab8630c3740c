// The parser contract, the identity and the coordinate-system parsers, on
// both record families.
#include <gtest/gtest.h>

#include <string>

#include "common/EF_Module.hpp"
#include "header_test_support.hpp"
#include "textio/channels_testing.hpp"

namespace {

using namespace ensim;
using headertest::call;
using headertest::console_of;
using headertest::failure_of;
using headertest::fresh;
using headertest::Rest;

class IdentityParsers : public ::testing::Test {
 protected:
  void SetUp() override {
    textio::reset_for_tests();
    INITR2CPARAM(*grid);
    INITTB0PARAM(*table);
  }
  std::unique_ptr<R2CParam> grid = fresh<R2CParam>();
  std::unique_ptr<TB0Param> table = fresh<TB0Param>();
};

TEST_F(IdentityParsers, KeywordMustBeLowerCaseAndWhole) {
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":FileType", "r2c ascii"), 0);
  EXPECT_EQ(call(PARSETB0PARAM, *table, ":Projection", "UTM"), 0);
  EXPECT_EQ(grid->ep.fileType, "Unknown");
  EXPECT_EQ(table->csp.projection, "Cartesian");

  Rest sub("UTM");
  const textio::Text<128> key(":projection");
  EXPECT_EQ(PARSETB0PARAM(*table, key, 0, sub), 0);   // keyLen 0 compares nothing
  EXPECT_EQ(PARSETB0PARAM(*table, key, 6, sub), 0);   // a cut keyword is another word
  EXPECT_EQ(PARSETB0PARAM(*table, key, 20, sub), 1);  // trailing blanks still match
  Rest zone("17");
  EXPECT_EQ(PARSETB0PARAM(*table, ":zone", 400, zone), 1);  // past the keyword's width: its width
  EXPECT_EQ(table->csp.zone, 17);
}

TEST_F(IdentityParsers, BlankValueIsMinusOneForEveryKnownKeyword) {
  for (const char* k : {":filetype", ":application", ":writtenby", ":creationdate", ":datatype", ":version", ":name",
                        ":attributename", ":projection", ":ellipsoid", ":zone"}) {
    for (const char* rest : {"", " \t "}) {
      EXPECT_EQ(call(PARSER2CPARAM, *grid, k, rest), -1) << k;
      EXPECT_EQ(call(PARSETB0PARAM, *table, k, rest), -1) << k;
      EXPECT_EQ(call(PARSEENSIMPARAM, *grid, k, rest) + call(PARSECOORDSYSPARAM, *grid, k, rest), -1) << k;
    }
  }
  EXPECT_EQ(grid->ep.attCount, 0);
  EXPECT_EQ(grid->ep.fileType, "Unknown");
}

TEST_F(IdentityParsers, EmptyQuotedValueIsMissingNotTheEndOfTheRun) {
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":name", "\"\""), -1);
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":zone", "\"\" 5"), -1);
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":attributename", "\"\" Rain"), -1);
  EXPECT_EQ(grid->ep.name, "Unknown");
  EXPECT_EQ(grid->ep.attCount, 0);
}

TEST_F(IdentityParsers, FileTypeAcceptedLeavesTheFormatWordInSubString) {
  Rest sub("r2c  ASCII  EnSim 1.0");
  std::string out = console_of([&] { EXPECT_EQ(call(PARSER2CPARAM, *grid, ":filetype", sub), 1); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(grid->ep.fileType, "r2c");
  EXPECT_EQ(grid->ep.fileFormat, 0);
  EXPECT_EQ(sub.trimmed(), "ASCII  EnSim 1.0");

  grid->ep.fileFormat = 7;
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":filetype", "r2c Binary"), 1);
  EXPECT_EQ(grid->ep.fileFormat, 1);
  EXPECT_EQ(call(PARSETB0PARAM, *table, ":filetype", "tb0 ascii"), 1);
  EXPECT_EQ(table->ep.fileType, "tb0");
}

TEST_F(IdentityParsers, FileTypeOfTheWrongFamilyWritesTwoLines) {
  const std::string word128 = "r2c" + std::string(125, ' ');
  Rest sub("r2c  ASCII");
  std::string out = console_of([&] { EXPECT_EQ(call(PARSETB0PARAM, *table, ":filetype", sub), -1); });
  EXPECT_EQ(out, "ERROR in file: \nExpected: TB0 Found: " + word128 + "\n");
  EXPECT_EQ(table->ep.fileType, "r2c");  // stored before the test
  EXPECT_EQ(sub.trimmed(), "r2c  ASCII");

  out = console_of([&] { EXPECT_EQ(call(PARSER2CPARAM, *grid, ":filetype", "R2C ascii"), -1); });
  EXPECT_EQ(out, "ERROR in file: \nExpected: r2c Found: R2C" + std::string(125, ' ') + "\n");
  EXPECT_EQ(grid->ep.fileType, "R2C");

  // The word is kept as the file wrote it, cut to the field's 8 characters;
  // an empty quoted word is a wrong type like any other.
  const struct {
    const char* value;
    std::string found;  // the word the error line shows
    const char* stored;
  } kept[] = {{"tb0,ascii", "tb0,ascii", "tb0,asci"},
              {"tb0/x ascii", "tb0/x", "tb0/x"},
              {"'tb0'", "'tb0'", "'tb0'"},
              {"\"\" ascii", "", ""}};
  for (const auto& k : kept) {
    SCOPED_TRACE(k.value);
    out = console_of([&] { EXPECT_EQ(call(PARSETB0PARAM, *table, ":filetype", k.value), -1); });
    EXPECT_EQ(out, "ERROR in file: \nExpected: TB0 Found: " + k.found + std::string(128 - k.found.size(), ' ') + "\n");
    EXPECT_EQ(table->ep.fileType, k.stored);
  }
}

TEST_F(IdentityParsers, FileTypeFormatWordOutcomes) {
  grid->ep.fileFormat = 5;
  Rest sub("r2c");
  std::string out = console_of([&] { EXPECT_EQ(call(PARSER2CPARAM, *grid, ":filetype", sub), -1); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(grid->ep.fileType, "r2c");
  EXPECT_EQ(grid->ep.fileFormat, 5);

  Rest text("r2c text more");
  out = console_of([&] { EXPECT_EQ(call(PARSER2CPARAM, *grid, ":filetype", text), -1); });
  EXPECT_EQ(out, " Stopped: invalid file format\n");
  EXPECT_EQ(grid->ep.fileFormat, 5);
  EXPECT_EQ(text.trimmed(), "text more");
}

TEST_F(IdentityParsers, AttributesAreAppendedInLineOrder) {
  Rest sub("1 Rain extra");
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":attributename", sub), 1);
  EXPECT_EQ(sub.trimmed(), "Rain extra");
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":attributename", "7 Snow"), 1);
  EXPECT_EQ(grid->ep.attCount, 2);
  EXPECT_EQ(grid->ep.att(1).number, 1);
  EXPECT_EQ(grid->ep.att(1).name, "Rain");
  EXPECT_EQ(grid->ep.att(2).number, 7);
  EXPECT_EQ(grid->ep.att(2).name, "Snow");

  Rest bad("x Rain");
  std::string out = console_of([&] { EXPECT_EQ(call(PARSETB0PARAM, *table, ":attributename", bad), -1); });
  EXPECT_EQ(out, "Read 'x' but expected a number\n");
  EXPECT_EQ(bad.trimmed(), "x Rain");
  EXPECT_EQ(table->ep.attCount, 0);

  // A number without a name is counted; its name keeps what the entry held.
  table->ep.att(1).name = "old";
  EXPECT_EQ(call(PARSETB0PARAM, *table, ":attributename", "3"), -1);
  EXPECT_EQ(table->ep.attCount, 1);
  EXPECT_EQ(table->ep.att(1).number, 3);
  EXPECT_EQ(table->ep.att(1).name, "old");

  // Number characters that make no whole number end the run.
  EXPECT_EQ(failure_of([&] { call(PARSETB0PARAM, *table, ":attributename", "1.5 x"); }), 59);
}

TEST_F(IdentityParsers, MultiWordValuesLeaveTheRestAsASplitLeavesIt) {
  // Tabs in what is left read as blanks, and the words after them move up.
  Rest type("r2c\tASCII\t\tEnSim 1.0");
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":filetype", type), 1);
  EXPECT_EQ(type.trimmed(), "ASCII  EnSim 1.0");
  Rest attribute("\t1\t\tRain\textra");
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":attributename", attribute), 1);
  EXPECT_EQ(attribute.trimmed(), "Rain extra");

  // A value text wider than a line is read up to its 32768th character: what
  // is left of it moves up by the word read, and blanks fill its end.
  std::string wide = "1 Rain" + std::string(32760, ' ') + "tail" + std::string(100, ' ');
  const textio::Text<128> key(":attributename");
  EXPECT_EQ(PARSEENSIMPARAM(*grid, key, 14, wide), 1);
  EXPECT_EQ(grid->ep.att(2).name, "Rain");
  EXPECT_EQ(wide.size(), 32870U);
  EXPECT_EQ(textio::trim_right(wide), "Rain" + std::string(32760, ' ') + "ta");
}

TEST_F(IdentityParsers, AttributeListHasRoomForAThousand) {
  for (int k = 1; k <= 1000; ++k) ASSERT_EQ(call(PARSER2CPARAM, *grid, ":attributename", "9 a"), 1);
  Rest sub("1001 last");
  std::string out = console_of([&] { EXPECT_EQ(call(PARSER2CPARAM, *grid, ":attributename", sub), -1); });
  EXPECT_EQ(out, "Attribute list full: an EnSim header holds at most 1000 attributes\n");
  EXPECT_EQ(grid->ep.attCount, 1000);
  EXPECT_EQ(sub.trimmed(), "1001 last");
}

TEST_F(IdentityParsers, SimpleKeywordsTakeTheFirstValueOfTheFirstWord) {
  struct Case {
    const char* keyword;
    const char* rest;
    const textio::Text<64> expected;
  };
  const Case cases[] = {
      {":name", "\"Bow River\" basin", "Bow"},  // quotes go, the read ends at the blank
      {":creationdate", "2021-01-06  12:30", "2021-01-06"},
      {":creationdate", "2021/01/06", "2021"},
      {":application", "EnSimHydrologic", "EnSimHydrologic"},
      {":writtenby", "Gavlo.exe", "Gavlo.exe"},
      {":version", "2.1.23", "2.1.23"},
      {":datatype", "2D Rect Cell", "2D"},
  };
  for (const Case& c : cases) {
    auto r = fresh<R2CParam>();
    INITR2CPARAM(*r);
    Rest sub(c.rest);
    ASSERT_EQ(call(PARSER2CPARAM, *r, c.keyword, sub), 1) << c.keyword;
    EXPECT_EQ(sub.trimmed(), c.rest) << "simple keywords leave the value text";
    const EnSimParam& ep = r->ep;
    const std::string_view got = std::string_view(c.keyword) == ":name"           ? ep.name.trimmed()
                                 : std::string_view(c.keyword) == ":creationdate" ? ep.creationDate.trimmed()
                                 : std::string_view(c.keyword) == ":application"  ? ep.application.trimmed()
                                 : std::string_view(c.keyword) == ":writtenby"    ? ep.writtenBy.trimmed()
                                 : std::string_view(c.keyword) == ":version"      ? ep.version.trimmed()
                                                                                  : ep.dataType.trimmed();
    EXPECT_EQ(got, c.expected.trimmed()) << c.keyword << " " << c.rest;
  }
}

TEST_F(IdentityParsers, AValueThatBeginsWithACommaLeavesTheField) {
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":application", ",x"), 1);
  EXPECT_EQ(grid->ep.application, "Unknown");
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":zone", ",5"), 1);
  EXPECT_EQ(grid->csp.zone, 0);
}

TEST_F(IdentityParsers, CoordinateSystemAsWritten) {
  EXPECT_EQ(call(PARSECOORDSYSPARAMTB0, *table, ":projection", "LATLONG"), 1);
  EXPECT_EQ(table->csp.projection, "LATLONG");
  EXPECT_TRUE(ISLATLONG(table->csp));
  EXPECT_EQ(call(PARSECOORDSYSPARAM, *grid, ":ellipsoid", "GRS80 extra"), 1);
  EXPECT_EQ(grid->csp.ellipsoid, "GRS80");
  EXPECT_EQ(call(PARSECOORDSYSPARAM, *grid, ":zone", "17"), 1);
  EXPECT_EQ(grid->csp.zone, 17);
  EXPECT_EQ(failure_of([&] { call(PARSECOORDSYSPARAM, *grid, ":zone", "17N"); }), 59);
  EXPECT_EQ(call(PARSECOORDSYSPARAM, *grid, ":name", "x"), 0);
}

}  // namespace
