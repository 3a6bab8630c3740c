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

// A line that is neither blank, nor a comment, nor a keyword line. Only the
// first character of the left-adjusted line decides.
bool is_data_line(char first) { return first != ' ' && first != '#' && first != ':'; }

// The first character of a line as tab removal and left-adjusting leave it
// once it is cut to `width`: a blank for a blank line.
char first_character(std::string_view line, std::size_t width) {
  const std::string_view words = trim_blanks_and_tabs(line.substr(0, width));
  return words.empty() ? ' ' : words[0];
}

// The width of a line as COUNTDATALINESAFTERHEADER looks at it.
constexpr std::size_t kCountedLineWidth = 256;

}  // namespace

void GOTOSTARTOFDATA(std::int32_t unit) {
  char first = '#';  // a comment, so that at least one line is read
  bool header_end = false;
  for (;;) {
    if (header_end) return;
    if (is_data_line(first)) return;

    std::string_view l;
    int st = 0;
    // A file that ends (or cannot be read) inside its header has no data to
    // go to: stay where the file stands rather than read on forever.
    if (!textio::read_line(unit, l, &st)) return;
    first = first_character(l, kLineCapacity);

    if (first == ':') {
      textio::Text<128> keyword;
      split_line(l).store_word(keyword);
      TOLOWERCASE(keyword);
      if (keyword == ":endheader") header_end = true;
    }
  }
}

std::int32_t COUNTDATALINESAFTERHEADER(std::int32_t unit) {
  std::int32_t count = 0;
  GOTOSTARTOFDATA(unit);
  while (!textio::eof(unit)) {
    std::string_view l;
    int st = 0;
    if (!textio::read_line(unit, l, &st)) break;
    const char first = first_character(l, kCountedLineWidth);
    if (first != ' ' && first != '#') ++count;
  }
  return count;
}

void LOADATTRIBUTEDATA(EnSimParam& header, std::int32_t xCount, std::int32_t yCount, std::int32_t unit) {
  textio::Text<12> LINE;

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
      textio::fail(textio::kNoMemory, unit);
    } catch (const std::length_error&) {
      textio::fail(textio::kNoMemory, unit);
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
      if (st == textio::kEndOfData) break;
    }
  }
}

namespace {

// The width of the text that a file name or an answer is tested in.
constexpr std::size_t kNameTestWidth = 256;

// TOLOWERCASE of one character.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool ends_with_type(TextIn fileName, std::string_view type) {
  // A name is judged by its first 256 characters, case aside.
  const std::string_view name = textio::trim_right(fileName.v.substr(0, kNameTestWidth));
  if (name.size() < type.size()) return false;
  const std::string_view end = name.substr(name.size() - type.size());
  return std::equal(end.begin(), end.end(), type.begin(), [](char c, char t) { return lower(c) == t; });
}

}  // namespace

bool ISFILETYPER2C(TextIn fileName) { return ends_with_type(fileName, "r2c"); }

bool ISFILETYPETB0(TextIn fileName) { return ends_with_type(fileName, "tb0"); }

bool GETBOOLEAN(TextIn text) {
  const char first = lower(text.v.empty() ? ' ' : text.v[0]);
  return first == 'y' || first == 't';
}

}  // namespace ensim
