// tb0 column metadata: one array per column attribute, filled from the lines
// of a table's column metadata block.
//
// A column line is a keyword and then one value per column; the number of
// words decides how many columns the line describes. Each line gives its own
// array a fresh length (":columnunits" also presets ELEVATION to -999.0, the
// missing value), so the arrays of one record may differ in length, and
// `colCount` always tells the word count of the last line stored. Arrays are
// empty until a line of their keyword is stored; element k of a column is
// index k-1. Set-up resets `colCount` only and keeps every array.
//
// The parsers follow the header keyword contract (EF_KeywordTable.hpp): 1
// stored, 0 not a column keyword of the kind or its base, -1 no word after
// the keyword. A value that cannot be read into its array (a word that is no
// number, a quoted name with a blank, which counts as two words but gives one
// value) ends the run. The parsers never change subString.
#pragma once

#include <cstdint>
#include <vector>

#include "common/EF_ParseUtilities.hpp"
#include "textio/text.hpp"

namespace ensim {

struct TB0ColumnMetaData {
  std::int32_t colCount = 0;
  std::vector<textio::Text<64>> COLNAME;
  std::vector<textio::Text<16>> COLUNITS;
  std::vector<textio::Text<8>> COLTYPE;
  std::vector<float> COLLOCX;
  std::vector<float> COLLOCY;
  std::vector<float> COLLOCX1;
  std::vector<float> COLLOCY1;
  std::vector<float> ELEVATION;
};

#define ENSIM_COLUMN_KIND_BASE                                              \
  operator TB0ColumnMetaData&() { return tb0cmd; }             /* NOLINT */ \
  operator const TB0ColumnMetaData&() const { return tb0cmd; } /* NOLINT */

// Streamflow.
struct FlowColumnMetaData {
  TB0ColumnMetaData tb0cmd;
  std::vector<float> COLCOEFF1;
  std::vector<float> COLCOEFF2;
  std::vector<float> COLCOEFF3;
  std::vector<float> COLCOEFF4;
  std::vector<float> COLVALUE1;
  ENSIM_COLUMN_KIND_BASE
};

// Reservoir: the first five coefficients in double precision.
struct ResvColumnMetaData {
  TB0ColumnMetaData tb0cmd;
  std::vector<double> COLCOEFF1;
  std::vector<double> COLCOEFF2;
  std::vector<double> COLCOEFF3;
  std::vector<double> COLCOEFF4;
  std::vector<double> COLCOEFF5;
  std::vector<float> COLCOEFF6;
  std::vector<float> COLCOEFF7;
  ENSIM_COLUMN_KIND_BASE
};

// Diversion.
struct DivColumnMetaData {
  TB0ColumnMetaData tb0cmd;
  std::vector<float> COLVALUE1;
  ENSIM_COLUMN_KIND_BASE
};

// Reservoir inflow.
struct ResvInColumnMetaData {
  TB0ColumnMetaData tb0cmd;
  std::vector<float> COLVALUE1;
  ENSIM_COLUMN_KIND_BASE
};

// Precipitation.
struct RagColumnMetaData {
  TB0ColumnMetaData tb0cmd;
  ENSIM_COLUMN_KIND_BASE
};

// Level.
struct LvlColumnMetaData {
  TB0ColumnMetaData tb0cmd;
  ENSIM_COLUMN_KIND_BASE
};

struct CourseColumnMetaData {
  TB0ColumnMetaData tb0cmd;
  ENSIM_COLUMN_KIND_BASE
};

#undef ENSIM_COLUMN_KIND_BASE

void INITTB0COLUMNMETADATA(TB0ColumnMetaData& meta);
void INITFLOWCOLUMNMETADATA(FlowColumnMetaData& meta);
void INITRESVCOLUMNMETADATA(ResvColumnMetaData& meta);
void INITDIVCOLUMNMETADATA(DivColumnMetaData& meta);
void INITRESVINCOLUMNMETADATA(ResvInColumnMetaData& meta);
void INITRAGCOLUMNMETADATA(RagColumnMetaData& meta);
void INITLVLCOLUMNMETADATA(LvlColumnMetaData& meta);
void INITCOURSECOLUMNMETADATA(CourseColumnMetaData& meta);

// ":columnlocationx", ":columnlocationy", ":columnlocationx1",
// ":columnlocationy1", ":columnname", ":columclasscount" (COLTYPE; the
// converter's ":ColumnType" line is not read), ":columnunits", ":elevation".
std::int32_t PARSETB0COLUMNMETADATA(TB0ColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen, TextIn subString);
// ":coeff1" to ":coeff4", ":value1", then the base parser.
std::int32_t PARSEFLOWCOLUMNMETADATA(FlowColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen, TextIn subString);
// ":coeff1" to ":coeff7", then the base parser. ":coeff1" and ":coeff2" keep
// an array they already have: a shorter line overwrites its first elements
// only, a longer one grows the array to its word count.
std::int32_t PARSERESVCOLUMNMETADATA(ResvColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen, TextIn subString);
// ":value1", then the base parser.
std::int32_t PARSEDIVCOLUMNMETADATA(DivColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen, TextIn subString);
std::int32_t PARSERESVINCOLUMNMETADATA(ResvInColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen,
                                       TextIn subString);
// No keyword of their own: the base parser.
std::int32_t PARSERAGCOLUMNMETADATA(RagColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen, TextIn subString);
std::int32_t PARSELVLCOLUMNMETADATA(LvlColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen, TextIn subString);
std::int32_t PARSECOURSECOLUMNMETADATA(CourseColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen,
                                       TextIn subString);

}  // namespace ensim
