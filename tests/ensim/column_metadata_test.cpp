// tb0 column metadata: array sizing by word count, the units preset, the
// reservoir's kept coefficients, and the kinds' hand-over to the base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EF_Module.hpp"
#include "header_test_support.hpp"

namespace {

using namespace ensim;
using headertest::call;
using headertest::failure_of;

// Turns a text array into its trimmed strings, so the expectations compare words rather than the
// fixed-length texts with their trailing blanks.
std::vector<std::string> texts(const auto& array) {
  std::vector<std::string> out;
  for (const auto& t : array) out.emplace_back(t.trimmed());
  return out;
}

using Strings = std::vector<std::string>;
using Floats = std::vector<float>;
using Doubles = std::vector<double>;

// INITFLOWCOLUMNMETADATA sets only the tb0 column count back to zero. The location array and the
// flow's own coefficient array keep their old contents until new lines are parsed.
TEST(ColumnMetaData, SetUpResetsTheCountOnly) {
  FlowColumnMetaData m;
  m.tb0cmd.colCount = 5;
  m.tb0cmd.COLLOCX = {1, 2, 3, 4, 5};
  m.COLCOEFF1 = {9};
  INITFLOWCOLUMNMETADATA(m);
  EXPECT_EQ(m.tb0cmd.colCount, 0);
  EXPECT_EQ(m.tb0cmd.COLLOCX, (Floats{1, 2, 3, 4, 5}));
  EXPECT_EQ(m.COLCOEFF1, Floats{9});
}

// Each location line replaces its array with one element per word and sets colCount from that
// latest line. Three values followed by two gives length 2, with no third element left over.
TEST(ColumnMetaData, EachLineGivesItsArrayAFreshLength) {
  TB0ColumnMetaData m;
  // call returns 1 for a keyword the parser knows and has read, 0 for one it does not know, and -1
  // for a blank value.
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columnlocationx", "10.5 20.25 30"), 1);
  EXPECT_EQ(m.COLLOCX, (Floats{10.5F, 20.25F, 30.0F}));
  EXPECT_EQ(m.colCount, 3);
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columnlocationx", "1 2"), 1);
  EXPECT_EQ(m.COLLOCX, (Floats{1, 2}));
  EXPECT_EQ(m.colCount, 2);

  // The numbered x1 and y1 keywords fill arrays of their own, so reading them leaves COLLOCX as
  // the earlier line set it.
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columnlocationx1", "5"), 1);
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columnlocationy1", "6 7"), 1);
  EXPECT_EQ(m.COLLOCX1, Floats{5});
  EXPECT_EQ(m.COLLOCY1, (Floats{6, 7}));
  EXPECT_EQ(m.COLLOCX, (Floats{1, 2})) << "arrays are independent";
}

// A units line also sets ELEVATION to -999 for each unit word. Three words give three -999s, and a
// later elevation line replaces them. A units line read after the elevations overwrites them
// again: "dC dC" gives two -999s.
TEST(ColumnMetaData, UnitsPresetElevationsUntilAnElevationLine) {
  TB0ColumnMetaData m;
  m.ELEVATION = {1, 2, 3, 4, 5};
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columnunits", "mm mm mm"), 1);
  EXPECT_EQ(texts(m.COLUNITS), (Strings{"mm", "mm", "mm"}));
  EXPECT_EQ(m.ELEVATION, (Floats{-999, -999, -999}));
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":elevation", "100 200"), 1);
  EXPECT_EQ(m.ELEVATION, (Floats{100, 200}));
  EXPECT_EQ(m.colCount, 2);
  // The other order: the units line replaces the elevations by the preset.
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columnunits", "dC dC"), 1);
  EXPECT_EQ(m.ELEVATION, (Floats{-999, -999}));
}

TEST(ColumnMetaData, TextColumns) {
  TB0ColumnMetaData m;
  // "a,b c" has two blank-separated words, so two names are read. The comma separates a from b,
  // and c is never reached.
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columnname", "a,b c"), 1);
  EXPECT_EQ(texts(m.COLNAME), (Strings{"a", "b"}));  // two words, so c is not read
  EXPECT_EQ(m.colCount, 2);

  // Names are cut at 64 characters, as the 70-character name shows.
  const std::string longName(70, 'n');
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columnname", longName), 1);
  ASSERT_EQ(m.COLNAME.size(), 1U);
  EXPECT_EQ(m.COLNAME[0].view(), longName.substr(0, 64));

  // Units are cut at 16 characters: "millimetres_of_water" is stored as "millimetres_of_w".
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columnunits", "millimetres_of_water x"), 1);
  EXPECT_EQ(m.COLUNITS[0].view(), "millimetres_of_w");

  // The keyword spelt ":columclasscount" fills COLTYPE, while ":columntype" is unknown: it returns
  // 0 and the array keeps its two elements.
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columclasscount", "float float"), 1);
  EXPECT_EQ(texts(m.COLTYPE), (Strings{"float", "float"}));
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columntype", "int int int"), 0);
  EXPECT_EQ(m.COLTYPE.size(), 2U);
}

TEST(ColumnMetaData, QuotedNamesAndSlashes) {
  TB0ColumnMetaData m;
  // Quotes are read as the free-format rules take them; only the word count
  // (blanks and tabs) sizes the array.
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columnname", "\"Lake Louise\",Banff"), 1);
  EXPECT_EQ(texts(m.COLNAME), (Strings{"Lake Louise", "Banff"}));
  // Unquoted, a blank makes two names.
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columnname", "LAKE LOUI  BANFF"), 1);
  EXPECT_EQ(texts(m.COLNAME), (Strings{"LAKE", "LOUI", "BANFF"}));
  // A slash ends the read: the elements after it were never read.
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":elevation", "5 / 7"), 1);
  ASSERT_EQ(m.ELEVATION.size(), 3U);
  EXPECT_EQ(m.ELEVATION[0], 5.0F);
}

// An empty value and a tabs-only value both return -1 and leave both the array and the count as
// they were.
TEST(ColumnMetaData, BlankLineIsMinusOneAndChangesNothing) {
  TB0ColumnMetaData m;
  m.COLLOCY = {4};
  m.colCount = 9;
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columnlocationy", ""), -1);
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":columnlocationy", "\t \t"), -1);
  EXPECT_EQ(m.COLLOCY, Floats{4});
  EXPECT_EQ(m.colCount, 9);
}

// Each kind's parser returns 0 for the kind-specific keywords it does not have, and hands the base
// tb0 keywords on to the base part. For example, a flow's location line lands in flow.tb0cmd.
TEST(ColumnMetaData, KindsKnowOnlyTheirOwnKeywordsAndTheBase) {
  DivColumnMetaData div;
  RagColumnMetaData rag;
  LvlColumnMetaData lvl;
  CourseColumnMetaData course;
  ResvInColumnMetaData resvin;
  FlowColumnMetaData flow;
  EXPECT_EQ(call(PARSEDIVCOLUMNMETADATA, div, ":coeff1", "1"), 0);
  EXPECT_EQ(call(PARSERAGCOLUMNMETADATA, rag, ":value1", "1"), 0);
  EXPECT_EQ(call(PARSELVLCOLUMNMETADATA, lvl, ":value1", "1"), 0);
  EXPECT_EQ(call(PARSECOURSECOLUMNMETADATA, course, ":coeff1", "1"), 0);
  EXPECT_EQ(call(PARSEFLOWCOLUMNMETADATA, flow, ":coeff5", "1"), 0);

  EXPECT_EQ(call(PARSEDIVCOLUMNMETADATA, div, ":value1", "1 2"), 1);
  EXPECT_EQ(div.COLVALUE1, (Floats{1, 2}));
  EXPECT_EQ(call(PARSERESVINCOLUMNMETADATA, resvin, ":value1", "3"), 1);
  EXPECT_EQ(resvin.COLVALUE1, Floats{3});
  EXPECT_EQ(call(PARSEFLOWCOLUMNMETADATA, flow, ":columnlocationx", "8 9"), 1);
  EXPECT_EQ(flow.tb0cmd.COLLOCX, (Floats{8, 9}));
  EXPECT_EQ(call(PARSEFLOWCOLUMNMETADATA, flow, ":coeff4", "0.5"), 1);
  EXPECT_EQ(call(PARSEFLOWCOLUMNMETADATA, flow, ":value1", "2 3 4"), 1);
  EXPECT_EQ(flow.COLCOEFF4, Floats{0.5F});
  EXPECT_EQ(flow.COLVALUE1, (Floats{2, 3, 4}));
  // A kind's own array also sets the shared count, and the latest line wins: the coeff4 line gives
  // 1, then the value1 line gives 3.
  EXPECT_EQ(flow.tb0cmd.colCount, 3);
  EXPECT_EQ(call(PARSERAGCOLUMNMETADATA, rag, ":elevation", "1200"), 1);
  EXPECT_EQ(rag.tb0cmd.ELEVATION, Floats{1200});
  EXPECT_EQ(call(PARSELVLCOLUMNMETADATA, lvl, ":columnname", "x"), 1);
  EXPECT_EQ(call(PARSECOURSECOLUMNMETADATA, course, ":columnname", "y"), 1);
}

TEST(ColumnMetaData, ReservoirKeepsItsFirstTwoCoefficientArrays) {
  ResvColumnMetaData m;
  EXPECT_EQ(call(PARSERESVCOLUMNMETADATA, m, ":coeff1", "1.1 2.2 3.3"), 1);
  EXPECT_EQ(m.COLCOEFF1, (Doubles{1.1, 2.2, 3.3}));  // read in double precision
  EXPECT_EQ(call(PARSERESVCOLUMNMETADATA, m, ":coeff1", "7 8"), 1);
  EXPECT_EQ(m.COLCOEFF1, (Doubles{7, 8, 3.3}));
  EXPECT_EQ(m.tb0cmd.colCount, 2);
  // A longer line grows the array and every element comes from the line.
  EXPECT_EQ(call(PARSERESVCOLUMNMETADATA, m, ":coeff1", "4 5 6 7"), 1);
  EXPECT_EQ(m.COLCOEFF1, (Doubles{4, 5, 6, 7}));
  EXPECT_EQ(m.tb0cmd.colCount, 4);

  EXPECT_EQ(call(PARSERESVCOLUMNMETADATA, m, ":coeff2", "1 2"), 1);
  EXPECT_EQ(call(PARSERESVCOLUMNMETADATA, m, ":coeff2", "9"), 1);
  EXPECT_EQ(m.COLCOEFF2, (Doubles{9, 2}));

  // From the third on, every line sets a fresh length.
  EXPECT_EQ(call(PARSERESVCOLUMNMETADATA, m, ":coeff3", "1 2 3"), 1);
  EXPECT_EQ(call(PARSERESVCOLUMNMETADATA, m, ":coeff3", "4 5"), 1);
  EXPECT_EQ(m.COLCOEFF3, (Doubles{4, 5}));
  EXPECT_EQ(call(PARSERESVCOLUMNMETADATA, m, ":coeff5", "0.1"), 1);
  EXPECT_EQ(call(PARSERESVCOLUMNMETADATA, m, ":coeff6", "1 2"), 1);
  EXPECT_EQ(call(PARSERESVCOLUMNMETADATA, m, ":coeff7", "3"), 1);
  EXPECT_EQ(m.COLCOEFF5, Doubles{0.1});
  // coeff5 is stored in double precision, while coeff6 and coeff7 are stored as floats.
  EXPECT_EQ(m.COLCOEFF6, (Floats{1, 2}));
  EXPECT_EQ(m.COLCOEFF7, Floats{3});
  EXPECT_EQ(call(PARSERESVCOLUMNMETADATA, m, ":coeff1", ""), -1);
  EXPECT_EQ(m.COLCOEFF1.size(), 4U);
}

// A value that cannot be read as a number ends the run. colCount has already been set from the
// word count before the read fails.
TEST(ColumnMetaData, UnreadableValuesEndTheRun) {
  TB0ColumnMetaData m;
  EXPECT_NE(failure_of([&] { call(PARSETB0COLUMNMETADATA, m, ":elevation", "100 abc"); }), 0);
  // "\"a b\" \"c d\"" counts four words, so four names are sized, but the line holds only two
  // values; the read then fails with status 24.
  EXPECT_EQ(m.colCount, 2) << "set before the read";
  // Two quoted names, each with a blank: four words but two values.
  EXPECT_EQ(failure_of([&] { call(PARSETB0COLUMNMETADATA, m, ":columnname", "\"a b\" \"c d\""); }), 24);
}

TEST(ColumnMetaData, LineIsCutAt32768Characters) {
  TB0ColumnMetaData m;
  // 32766 blanks put the 1 at character 32767 and the separating blank at 32768. The 2 lies past
  // the cut, so the array holds one element.
  std::string line(32766, ' ');
  line += "1 2";  // the 1 is character 32767, the 2 is beyond the line
  EXPECT_EQ(call(PARSETB0COLUMNMETADATA, m, ":elevation", line), 1);
  EXPECT_EQ(m.ELEVATION, Floats{1});
}

}  // namespace
