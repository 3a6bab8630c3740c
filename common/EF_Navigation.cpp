#include "common/EF_Navigation.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "textio/channels.hpp"
#include "textio/list_read.hpp"
#include "textio/run_end.hpp"

namespace ensim {

namespace {

// A line that is neither blank, nor a comment, nor a keyword line. The line
// is already left-adjusted, so only its first character decides.
bool is_data_line(char first) { return first != ' ' && first != '#' && first != ':'; }

}  // namespace

void GOTOSTARTOFDATA(std::int32_t unit) {
  static textio::Text<32768> LINE;
  static textio::Text<128> KEYWORD;
  static textio::Text<32768> rest;

  LINE = "#";  // a comment, so that at least one line is read
  bool header_end = false;
  for (;;) {
    if (header_end) return;
    if (is_data_line(LINE[0])) return;

    std::string_view l;
    int st = 0;
    // A file that ends (or cannot be read) inside its header has no data to
    // go to: stay where the file stands rather than read on forever.
    if (!textio::read_line(unit, l, &st)) return;
    LINE = l;
    DETAB(LINE);
    textio::left_adjust(LINE);

    if (LINE[0] == ':') {
      SPLITLINE(LINE, KEYWORD, rest);
      TOLOWERCASE(KEYWORD);
      if (KEYWORD == ":endheader") header_end = true;
    }
  }
}

std::int32_t COUNTDATALINESAFTERHEADER(std::int32_t unit) {
  static textio::Text<256> LINE;

  std::int32_t count = 0;
  GOTOSTARTOFDATA(unit);
  while (!textio::eof(unit)) {
    std::string_view l;
    int st = 0;
    if (!textio::read_line(unit, l, &st)) break;
    LINE = l;
    DETAB(LINE);
    textio::left_adjust(LINE);
    if (LINE.len_trim() > 0 && LINE[0] != '#') ++count;
  }
  return count;
}

void LOADATTRIBUTEDATA(EnSimParam& header, std::int32_t xCount, std::int32_t yCount, std::int32_t unit) {
  static textio::Text<12> LINE;

  const std::int64_t n = static_cast<std::int64_t>(xCount) * yCount;

  // The first line after the header tells whether every grid is preceded by
  // a comment line. It is looked at as written: an indented # is data.
  std::string_view l;
  textio::read_line(unit, l);
  textio::read_a(l, 12, LINE);
  const bool commented = LINE[0] == '#';
  textio::backspace(unit);

  // One target per value of a row, re-pointed for every row.
  std::vector<textio::Target> row;

  // attCount never passes the list's size when the parsers filled it; a host
  // that set it by hand gets no more than the list holds.
  const std::int32_t count = std::min(header.attCount, kMaxAttributes);
  for (std::int32_t i = 1; i <= count; ++i) {
    Attribute& att = header.att(i);
    // Counts from a damaged header can ask for more memory than there is:
    // that ends the run with its failure, not with a crash.
    try {
      att.VAL.allocate(n > 0 ? static_cast<std::size_t>(n) : 0);
      if (row.empty() && xCount > 0 && yCount > 0) row.resize(static_cast<std::size_t>(xCount));
    } catch (const std::bad_alloc&) {
      textio::fail(41, unit);
    } catch (const std::length_error&) {
      textio::fail(41, unit);
    }

    if (commented) {
      textio::Text<128> comment;
      textio::read_list(unit, nullptr, comment);
    }

    for (std::int32_t j = 1; j <= yCount; ++j) {
      if (!row.empty()) {
        float* first = att.VAL.data() + static_cast<std::ptrdiff_t>(j - 1) * xCount;
        for (std::size_t k = 0; k < row.size(); ++k) row[k] = textio::target(first[k]);
      }
      // A bad row leaves its remaining values unset; the next row reads on
      // from wherever the file then stands.
      int st = 0;
      textio::read_list_unit(unit, row, &st);
      // Once the file has ended every later row would read nothing too; a
      // damaged yCount must not keep the host reading an ended file for
      // billions of rows.
      if (st == -1) break;
    }
  }
}

namespace {

bool ends_with_type(TextIn fileName, std::string_view type) {
  static textio::Text<256> TMPSTRING;
  TMPSTRING = fileName.v;
  TOLOWERCASE(TMPSTRING);
  const std::size_t n = TMPSTRING.len_trim();
  if (n < 3) return false;
  return TMPSTRING.sub(n - 2, n) == type;
}

}  // namespace

bool ISFILETYPER2C(TextIn fileName) { return ends_with_type(fileName, "r2c"); }

bool ISFILETYPETB0(TextIn fileName) { return ends_with_type(fileName, "tb0"); }

bool GETBOOLEAN(TextIn text) {
  static textio::Text<256> TMPSTRING;
  TMPSTRING = text.v;
  TOLOWERCASE(TMPSTRING);
  return TMPSTRING[0] == 'y' || TMPSTRING[0] == 't';
}

}  // namespace ensim
