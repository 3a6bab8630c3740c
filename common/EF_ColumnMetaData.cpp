#include "common/EF_ColumnMetaData.hpp"

#include <algorithm>
#include <span>
#include <string_view>
#include <variant>

#include "common/EF_KeywordTable.hpp"
#include "textio/list_read.hpp"

namespace ensim {
namespace {

using textio::Text;

constexpr float kMissing = -999.0F;

using ColumnArray = std::variant<std::vector<Text<64>>*, std::vector<Text<16>>*, std::vector<Text<8>>*,
                                 std::vector<float>*, std::vector<double>*>;

// How a line sizes its array.
enum class Sizing {
  Fresh,  // exactly the line's word count, every line
  Keep,   // allocated once; later lines overwrite, and only grow it when longer
};

struct ColumnKey {
  std::string_view literal;
  ColumnArray array;
  Sizing sizing = Sizing::Fresh;
  std::vector<float>* presetMissing = nullptr;  // set to -999.0 for as many columns
};

template <std::size_t N>
textio::Target element_target(Text<N>& t) {
  return textio::target(t);
}
textio::Target element_target(float& v) { return textio::target(v); }
textio::Target element_target(double& v) { return textio::target(v); }

// Stores one column line into its array: n words, n values read in one
// free-format read without a status (a value that cannot be read ends the run).
template <class T>
void store_line(std::vector<T>& array, std::string_view line, std::size_t n, Sizing sizing) {
  if (sizing == Sizing::Fresh) {
    array.assign(n, T{});
  } else if (array.size() < n) {
    array.resize(n);
  }
  std::vector<textio::Target> targets;
  targets.reserve(n);
  for (std::size_t k = 0; k < n; ++k) targets.push_back(element_target(array[k]));
  textio::read_list_text(line, std::span<const textio::Target>(targets), nullptr);
}

// 0 when no key matches, else 1 stored or -1 a blank line.
std::int32_t parse_column_keys(std::span<const ColumnKey> keys, std::int32_t& colCount, TextIn KEYWORD,
                               std::int32_t keyLen, TextIn subString) {
  for (const ColumnKey& key : keys) {
    if (!keyword_is(KEYWORD, keyLen, key.literal)) continue;
    const std::string_view line = subString.v.substr(0, std::min(subString.v.size(), kLineCapacity));
    const std::int32_t n = COUNTWORDS(line);
    if (n == 0) return -1;
    colCount = n;
    const auto count = static_cast<std::size_t>(n);
    std::visit([&](auto* array) { store_line(*array, line, count, key.sizing); }, key.array);
    if (key.presetMissing != nullptr) key.presetMissing->assign(count, kMissing);
    return 1;
  }
  return 0;
}

}  // namespace

void INITTB0COLUMNMETADATA(TB0ColumnMetaData& meta) { meta.colCount = 0; }
void INITFLOWCOLUMNMETADATA(FlowColumnMetaData& meta) { INITTB0COLUMNMETADATA(meta.tb0cmd); }
void INITRESVCOLUMNMETADATA(ResvColumnMetaData& meta) { INITTB0COLUMNMETADATA(meta.tb0cmd); }
void INITDIVCOLUMNMETADATA(DivColumnMetaData& meta) { INITTB0COLUMNMETADATA(meta.tb0cmd); }
void INITRESVINCOLUMNMETADATA(ResvInColumnMetaData& meta) { INITTB0COLUMNMETADATA(meta.tb0cmd); }
void INITRAGCOLUMNMETADATA(RagColumnMetaData& meta) { INITTB0COLUMNMETADATA(meta.tb0cmd); }
void INITLVLCOLUMNMETADATA(LvlColumnMetaData& meta) { INITTB0COLUMNMETADATA(meta.tb0cmd); }
void INITCOURSECOLUMNMETADATA(CourseColumnMetaData& meta) { INITTB0COLUMNMETADATA(meta.tb0cmd); }

std::int32_t PARSETB0COLUMNMETADATA(TB0ColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen, TextIn subString) {
  const ColumnKey keys[] = {
      {":columnlocationx", &meta.COLLOCX},
      {":columnlocationy", &meta.COLLOCY},
      {":columnlocationx1", &meta.COLLOCX1},
      {":columnlocationy1", &meta.COLLOCY1},
      {":columnname", &meta.COLNAME},
      // Spelled so in the files this library reads; column types come only from it.
      {":columclasscount", &meta.COLTYPE},
      // A table with units but no elevations reads its elevations as missing.
      {":columnunits", &meta.COLUNITS, Sizing::Fresh, &meta.ELEVATION},
      {":elevation", &meta.ELEVATION},
  };
  return parse_column_keys(keys, meta.colCount, KEYWORD, keyLen, subString);
}

std::int32_t PARSEFLOWCOLUMNMETADATA(FlowColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen, TextIn subString) {
  const ColumnKey keys[] = {
      {":coeff1", &meta.COLCOEFF1}, {":coeff2", &meta.COLCOEFF2}, {":coeff3", &meta.COLCOEFF3},
      {":coeff4", &meta.COLCOEFF4}, {":value1", &meta.COLVALUE1},
  };
  if (std::int32_t r = parse_column_keys(keys, meta.tb0cmd.colCount, KEYWORD, keyLen, subString)) return r;
  return PARSETB0COLUMNMETADATA(meta.tb0cmd, KEYWORD, keyLen, subString);
}

std::int32_t PARSERESVCOLUMNMETADATA(ResvColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen, TextIn subString) {
  // The first two coefficients of a reservoir are kept across lines: a later,
  // shorter line updates the leading columns and leaves the others.
  const ColumnKey keys[] = {
      {":coeff1", &meta.COLCOEFF1, Sizing::Keep},
      {":coeff2", &meta.COLCOEFF2, Sizing::Keep},
      {":coeff3", &meta.COLCOEFF3},
      {":coeff4", &meta.COLCOEFF4},
      {":coeff5", &meta.COLCOEFF5},
      {":coeff6", &meta.COLCOEFF6},
      {":coeff7", &meta.COLCOEFF7},
  };
  if (std::int32_t r = parse_column_keys(keys, meta.tb0cmd.colCount, KEYWORD, keyLen, subString)) return r;
  return PARSETB0COLUMNMETADATA(meta.tb0cmd, KEYWORD, keyLen, subString);
}

std::int32_t PARSEDIVCOLUMNMETADATA(DivColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen, TextIn subString) {
  const ColumnKey keys[] = {{":value1", &meta.COLVALUE1}};
  if (std::int32_t r = parse_column_keys(keys, meta.tb0cmd.colCount, KEYWORD, keyLen, subString)) return r;
  return PARSETB0COLUMNMETADATA(meta.tb0cmd, KEYWORD, keyLen, subString);
}

std::int32_t PARSERESVINCOLUMNMETADATA(ResvInColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen,
                                       TextIn subString) {
  const ColumnKey keys[] = {{":value1", &meta.COLVALUE1}};
  if (std::int32_t r = parse_column_keys(keys, meta.tb0cmd.colCount, KEYWORD, keyLen, subString)) return r;
  return PARSETB0COLUMNMETADATA(meta.tb0cmd, KEYWORD, keyLen, subString);
}

std::int32_t PARSERAGCOLUMNMETADATA(RagColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen, TextIn subString) {
  return PARSETB0COLUMNMETADATA(meta.tb0cmd, KEYWORD, keyLen, subString);
}

std::int32_t PARSELVLCOLUMNMETADATA(LvlColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen, TextIn subString) {
  return PARSETB0COLUMNMETADATA(meta.tb0cmd, KEYWORD, keyLen, subString);
}

std::int32_t PARSECOURSECOLUMNMETADATA(CourseColumnMetaData& meta, TextIn KEYWORD, std::int32_t keyLen,
                                       TextIn subString) {
  return PARSETB0COLUMNMETADATA(meta.tb0cmd, KEYWORD, keyLen, subString);
}

}  // namespace ensim
