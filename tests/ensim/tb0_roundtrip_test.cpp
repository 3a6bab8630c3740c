// A tb0 table laid out as the converter writes it, read back line by line the
// way a host does: SPLITLINE, TOLOWERCASE, then the rag header parser and the
// rag column parser.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/EF_Module.hpp"
#include "header_test_support.hpp"
#include "support/test_support.hpp"
#include "textio/channels_testing.hpp"
#include "textio/list_read.hpp"

namespace {

using namespace ensim;
using headertest::fresh;
using testsupport::crlf;

// Grows s with blanks to at least w characters and never cuts a longer s, so pad("#", 40) is "#"
// followed by 39 blanks.
std::string pad(std::string s, std::size_t w) {
  s.resize(std::max(s.size(), w), ' ');
  return s;
}

// A cell right-aligned in w columns (the numeric cells of F10.0 and F10.2).
std::string right(const std::string& s, std::size_t w) { return std::string(w - s.size(), ' ') + s; }

// An annual precipitation table of 2010 for a UTM station list of two
// stations, the second named "Lake Louise" (its 9-character cell keeps the
// blank), with two data rows.
const std::string kRagTable = crlf({
    std::string(40, '#'),
    pad(":FileType tb0  ASCII  EnSim 1.0", 40),
    pad("#", 40),
    pad("# DataType               Time Series", 40),
    pad("#", 40),
    ":Application             EnSimHydrologic",
    pad(":Version                 2.1.23", 40),
    ":WrittenBy          " + pad("Gavlo.exe", 40),
    ":CreationDate       2024-03-05  14:07",
    pad("#", 40),
    "#" + std::string(39, '-'),
    ":SourceFile         " + std::string(10, ' ') + pad("met_stations", 30),
    pad("#", 40),
    ":Name               " + pad("daily_precip", 40),
    pad("#", 40),
    ":Projection         UTM       ",
    ":Ellipsoid          NAD83     ",
    ":Zone               11        ",
    pad("#", 40),
    ":StartDate          2010/01/01",
    ":StartTime          00:00:00.0",
    pad("#", 40),
    ":UnitConversion     " + right("1.0000000", 16),
    pad(":DeltaT               24", 40),
    pad("#", 40),
    pad(":ColumnMetaData", 40),
    "   :ColumnUnits     " + pad("mm", 9) + " " + pad("mm", 9),
    "   :ColumnType      " + pad("float", 9) + " " + pad("float", 9),
    "   :ColumnName      " + pad("BANFF", 9) + " " + "LAKE LOUI",
    "   :ColumnLocationX " + right("601234.", 10) + right("555000.", 10),
    "   :ColumnLocationY " + right("5670000.", 10) + right("5700000.", 10),
    "   :Elevation       " + right("1397.", 10) + right("1540.", 10),
    pad(":EndColumnMetaData", 40),
    pad(":endHeader", 40),
    std::string(20, ' ') + right("0.00", 10) + right("1.20", 10),
    std::string(20, ' ') + right("-999.00", 10) + right("3.40", 10),
});

// The two codes one keyword line drew: the header parser's and the column parser's. The test
// expects 1 where a parser took the line and 0 where it passed it by.
struct LineResult {
  std::int32_t header;
  std::int32_t column;
};

class Tb0RoundTrip : public ::testing::Test {
 protected:
  // Channels are cleared first, then both records get their presets. The parsers only overwrite
  // fields whose lines they take, so presets such as the "Unknown" data type show through.
  void SetUp() override {
    textio::reset_for_tests();
    INITRAGPARAM(*header);
    INITRAGCOLUMNMETADATA(meta);
  }
  // Clears channels again, so a unit left open by a test that stopped early does not carry into
  // the next test.
  void TearDown() override { textio::reset_for_tests(); }

  // Reads the header through the parsers, keyed by each line's keyword as
  // written; returns after the header-end line.
  void read_header(int unit) {
    // Static, so these two large buffers are shared by every call in the process; each line
    // overwrites them before they are read.
    static textio::Text<32768> rest;
    static textio::Text<32768> columnRest;
    textio::Text<128> keyword;
    std::string_view line;
    while (textio::read_line(unit, line)) {
      // SPLITLINE gives the word count, so a blank line yields 0 and is skipped.
      if (SPLITLINE(line, keyword, rest) == 0) continue;
      if (keyword[0] == '#') continue;  // comments are not keyword lines
      // Taken before TOLOWERCASE, so results is keyed by the keyword's case as written, for
      // example ":endHeader", which is what the lookups use.
      const std::string written(keyword.trimmed());
      TOLOWERCASE(keyword);
      // The trimmed length is passed on, because the parsers compare the keyword only up to the
      // length they are given.
      const auto keyLen = static_cast<std::int32_t>(keyword.len_trim());
      // Each parser gets its own copy of the text after the keyword, so the column parser sees the
      // line as split even if the header parser changes rest.
      columnRest = rest;
      // Both parsers run on every line, so each keyword gets a result from each. Braced
      // initialisation runs them in order, header first.
      LineResult r{PARSERAGPARAM(*header, keyword, keyLen, rest),
                   PARSERAGCOLUMNMETADATA(meta, keyword, keyLen, columnRest)};
      // A multimap keeps a keyword written twice under both entries, and the count check in the
      // test then reports it.
      results.emplace(written, r);
      // The lowercased form matches the written ":endHeader". Returning here leaves the unit at
      // the first data row, which the test reads next.
      if (keyword == ":endheader") return;
    }
    // The file ran out before any header-end line; FAIL() also returns from this void function.
    FAIL() << "no header end";
  }

  std::unique_ptr<RagParam> header = fresh<RagParam>();
  RagColumnMetaData meta;
  // Holds one entry per keyword line, keyed by the keyword as written.
  std::multimap<std::string, LineResult> results;
};

TEST_F(Tb0RoundTrip, HeaderAndColumnsAsTheConverterWritesThem) {
  testsupport::TempDir dir;
  testsupport::write_file(dir.path() / "20100101_rag.tb0", kRagTable);
  testsupport::InDir in(dir.path());
  // The header reader and read_list use the same unit number, so the rows are read from where the
  // header left off.
  constexpr int kUnit = 40;
  textio::open(kUnit, "20100101_rag.tb0", textio::OpenStatus::Old);

  // An empty capture means that no line of this header made either parser print.
  std::string console = headertest::console_of([&] { read_header(kUnit); });
  EXPECT_EQ(console, "") << "the converter's header draws no message";

  // Checks that the keyword was seen exactly once, then returns its pair of codes.
  auto result = [&](const std::string& k) {
    EXPECT_EQ(results.count(k), 1U) << k;
    return results.find(k)->second;
  };
  const TB0Param& t = header->tb0p;

  // The header lines, through the tb0 chain.
  EXPECT_EQ(result(":FileType").header, 1);
  EXPECT_EQ(t.ep.fileType, "tb0");
  // The ASCII word after tb0 gives file format 0.
  EXPECT_EQ(t.ep.fileFormat, 0);
  EXPECT_EQ(result(":Application").header, 1);
  EXPECT_EQ(t.ep.application, "EnSimHydrologic");
  EXPECT_EQ(result(":Version").header, 1);
  EXPECT_EQ(t.ep.version, "2.1.23");
  EXPECT_EQ(result(":WrittenBy").header, 1);
  EXPECT_EQ(t.ep.writtenBy, "Gavlo.exe");
  EXPECT_EQ(result(":CreationDate").header, 1);
  // Only the first word after the keyword is kept, not the time that follows it.
  EXPECT_EQ(t.ep.creationDate, "2024-03-05");
  EXPECT_EQ(result(":SourceFile").header, 0);
  EXPECT_EQ(result(":Name").header, 1);
  EXPECT_EQ(t.name, "daily_precip");
  // :Name fills the tb0 name, and the name inside ep keeps its preset.
  EXPECT_EQ(t.ep.name, "Unknown");
  EXPECT_EQ(result(":Projection").header, 1);
  EXPECT_EQ(t.csp.projection, "UTM");
  EXPECT_EQ(result(":Ellipsoid").header, 1);
  EXPECT_EQ(t.csp.ellipsoid, "NAD83");
  EXPECT_EQ(result(":Zone").header, 1);
  EXPECT_EQ(t.csp.zone, 11);
  EXPECT_EQ(result(":StartDate").header, 0);
  EXPECT_EQ(result(":StartTime").header, 0);
  EXPECT_EQ(result(":UnitConversion").header, 1);
  EXPECT_EQ(t.unitConversion, 1.0F);
  EXPECT_EQ(result(":DeltaT").header, 1);
  EXPECT_EQ(t.deltaT, 24);
  EXPECT_EQ(t.ep.dataType, "Unknown") << "the data type is only in a comment";
  // The column block and the header-end line all draw 0 from the header parser.
  for (const char* k : {":ColumnMetaData", ":ColumnUnits", ":ColumnType", ":ColumnName", ":ColumnLocationX",
                        ":ColumnLocationY", ":Elevation", ":EndColumnMetaData", ":endHeader"}) {
    EXPECT_EQ(result(k).header, 0) << k;
  }

  // The column block, through the column parser.
  EXPECT_EQ(result(":ColumnMetaData").column, 0);
  EXPECT_EQ(result(":ColumnUnits").column, 1);
  EXPECT_EQ(result(":ColumnType").column, 0);
  EXPECT_EQ(result(":ColumnName").column, 1);
  EXPECT_EQ(result(":ColumnLocationX").column, 1);
  EXPECT_EQ(result(":ColumnLocationY").column, 1);
  EXPECT_EQ(result(":Elevation").column, 1);
  EXPECT_EQ(result(":EndColumnMetaData").column, 0);
  // Header keywords draw 0 from the column parser.
  for (const char* k : {":FileType", ":Name", ":Projection", ":DeltaT", ":endHeader"}) {
    EXPECT_EQ(result(k).column, 0) << k;
  }
  const TB0ColumnMetaData& m = meta.tb0cmd;
  ASSERT_EQ(m.COLUNITS.size(), 2U);
  EXPECT_EQ(m.COLUNITS[0], "mm");
  EXPECT_EQ(m.COLUNITS[1], "mm");
  EXPECT_TRUE(m.COLTYPE.empty()) << "types are read only from :columclasscount";
  // The blank inside the second name's cell makes it two names.
  ASSERT_EQ(m.COLNAME.size(), 3U);
  EXPECT_EQ(m.COLNAME[0], "BANFF");
  EXPECT_EQ(m.COLNAME[1], "LAKE");
  EXPECT_EQ(m.COLNAME[2], "LOUI");
  // The X and Y cells are right-aligned in 10 columns. Their leading blanks separate the words, so
  // each line yields two values.
  EXPECT_EQ(m.COLLOCX, (std::vector<float>{601234.0F, 555000.0F}));
  EXPECT_EQ(m.COLLOCY, (std::vector<float>{5670000.0F, 5700000.0F}));
  EXPECT_EQ(m.ELEVATION, (std::vector<float>{1397.0F, 1540.0F})) << "the elevation line replaces the preset";
  EXPECT_EQ(m.colCount, 2) << "the word count of the elevation line";

  // The rows follow the header end.
  float a = 0, b = 0;
  // Reads the next record of the unit, the first data row after the header end, into a and b.
  textio::read_list(kUnit, nullptr, a, b);
  EXPECT_EQ(a, 0.0F);
  EXPECT_EQ(b, 1.2F);
  textio::read_list(kUnit, nullptr, a, b);
  EXPECT_EQ(a, -999.0F);
  EXPECT_EQ(b, 3.4F);
  // Both data rows have been read, so the unit is at its end.
  EXPECT_TRUE(textio::eof(kUnit));
  textio::close(kUnit);
}

TEST_F(Tb0RoundTrip, TemperatureTableLines) {
  // The temperature table's time step line begins with a blank, its factor
  // is 0, and a lat-long list gives the code LL, which is no "latlong".
  struct Line {
    std::string text;
    std::int32_t result;
  };
  const Line lines[] = {
      {":Projection         LL        ", 1},
      {":Ellipsoid          WGS84     ", 1},
      {":UnitConversion     " + right("0.0000000", 16), 1},
      {pad(" :DeltaT               4", 40), 1},
  };
  static textio::Text<32768> rest;
  textio::Text<128> keyword;
  auto temp = fresh<Temp2Param>();
  INITTEMP2PARAM(*temp);
  // Starts from 9 rather than the preset, so reading 0 proves the factor line was stored.
  temp->tb0p.unitConversion = 9.0F;
  for (const Line& l : lines) {
    // Two words even for the time step line with a leading blank, so the blank does not hide the
    // keyword.
    ASSERT_EQ(SPLITLINE(l.text, keyword, rest), 2) << l.text;
    TOLOWERCASE(keyword);
    EXPECT_EQ(PARSETEMP2PARAM(*temp, keyword, static_cast<std::int32_t>(keyword.len_trim()), rest), l.result) << l.text;
  }
  EXPECT_EQ(temp->tb0p.deltaT, 4);
  EXPECT_EQ(temp->tb0p.unitConversion, 0.0F);
  EXPECT_EQ(temp->tb0p.csp.projection, "LL");
  EXPECT_FALSE(ISLATLONG(*temp));
}

}  // namespace
