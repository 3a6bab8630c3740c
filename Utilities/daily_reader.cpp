// Daily climate files: one comma-separated file per list station and year,
// in one of the weather service's two layouts. Line k after the header is
// day row k of the station's column; the date written on the line is only
// logged.
//
// This is the converter's hot loop (a full year is 999 stations x 366 lines,
// each also logged), so a line is looked at where the channel's window onto
// the file holds it, with no copy of its own, and read into targets built
// once per year (daily_line.hpp).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "Utilities/daily_line.hpp"
#include "Utilities/gavlo.hpp"
#include "Utilities/input_lines.hpp"
#include "Utilities/run_channels.hpp"
#include "textio/channels.hpp"
#include "textio/fixed.hpp"
#include "textio/list_read.hpp"
#include "textio/list_write.hpp"
#include "textio/run_end.hpp"

namespace gavlo {
namespace {

using textio::Target;
using textio::write_list;

// The quote pass was built for lines of 512 characters that end their text
// within the first 511; an older-layout header line is looked at in its
// first 256.
constexpr std::size_t kDataTextLimit = kDayLineLimit;
static_assert(kDataTextLimit == 511);
// Every line of a daily file is read as text of 512 characters.
constexpr std::size_t kLineWidth = kDataTextLimit + 1;
constexpr std::size_t kHeaderWidth = 256;

// The part of a header line that the fixed-format read sees: its first 256
// characters, blank-padded; columns a to b (1-based), blanks past the line.
bool columns_are(std::string_view line, std::size_t a, std::size_t b, std::string_view key) {
  for (std::size_t c = a; c <= b; ++c) {
    char have = c <= line.size() ? line[c - 1] : ' ';
    if (have != key[c - a]) return false;
  }
  return true;
}

// Columns `from` to L-1 of an older-layout header line (L its last non-blank
// column) read as one number; false when that text is empty or not a number.
bool header_value(std::string_view line, std::size_t from, float& value) {
  std::size_t L = textio::len_trim(line);
  std::string_view text = L > from ? line.substr(from - 1, L - from) : std::string_view();
  float v = value;
  int st = 0;
  textio::read_text(text, &st, v);
  if (st != 0) return false;
  value = v;
  return true;
}

std::string file_label(const Text<60>& fln) { return std::string(fln.trimmed()); }

// The no-data step: the file gives the station nothing this year.
void no_data(Store& s, int i) {
  s.YSTA(i) = NO_DATA_LATITUDE;
  write_list(kRunLog, "No data found in file", s.FLN(i).sub(1, 25));
  s.STA_EXISTS(i) = false;
}

// The older layout's header, from the line after the "Station" line up to and
// including the "Date/Time" line. Its values reach the store only when the
// whole header is sound: a header without its "Date/Time" line, or with an
// empty or non-numeric coordinate or elevation, makes a file without data.
bool read_old_header(Store& s, int i, const Text<60>& name) {
  float lat = s.YSTA(i);
  float lon = s.XSTA(i);
  float elv = s.ELV(i);
  std::string_view line;
  int st = 0;
  while (textio::read_line(kInput, line, &st)) {
    std::string_view head = line.substr(0, std::min(line.size(), kHeaderWidth));
    if (columns_are(head, 2, 9, "Latitude")) {
      if (!header_value(head, 13, lat)) return false;
    }
    if (columns_are(head, 2, 10, "Longitude")) {
      if (!header_value(head, 14, lon)) return false;
    }
    if (columns_are(head, 2, 10, "Elevation")) {
      if (!header_value(head, 14, elv)) return false;
    }
    if (columns_are(head, 2, 10, "Date/Time")) {
      s.GNAME(i) = name;
      s.YSTA(i) = lat;
      s.XSTA(i) = lon;
      s.ELV(i) = elv;
      return true;
    }
  }
  return false;
}

enum class Header { Newer, Older, NoData };

// The layout test and the header. The first value of the file decides: a
// value that begins with a double quote and "Station", as written, is the
// older layout's header block; anything else is the newer layout's title
// line. A byte-order mark in front of the first line is not part of it.
Header read_header(Store& s, int i) {
  std::string_view line;
  int st = 0;
  bool first_line = true;
  Text<20> first_value;  // only tested for being there
  for (;;) {
    if (!textio::read_line(kInput, line, &st)) return Header::NoData;
    if (first_line) line = without_byte_order_mark(line);
    first_line = false;
    textio::read_text(line, &st, first_value);
    if (st != textio::kEndOfData) break;  // a line without any value is passed over
  }
  std::size_t p = 0;
  while (p < line.size() && textio::is_blank_or_tab(line[p])) ++p;
  if (!line.substr(p).starts_with("\"Station")) return Header::Newer;

  // The name is the value after the "Station" key on the same line; a line
  // with no value there is a file without data.
  Text<60> name;
  name[0] = '\x01';  // tells "no value" (an empty value leaves it) from a blank name
  textio::read_text(line, &st, first_value, name);
  if (st != 0 || name[0] == '\x01') return Header::NoData;
  if (!read_old_header(s, i, name)) return Header::NoData;
  return Header::Older;
}

// Input beyond the store's limits ends the run before anything is written
// outside them; the stop text names the file and the limit.
[[noreturn]] void refuse(Store& s, int i, const std::string& what) {
  textio::stop("Program aborted in gavlo: file " + file_label(s.FLN(i)) + ": " + what);
}

// Reads the data lines of station i's file; returns how many there were.
int read_data_lines(Store& s, int i, bool newer, const LayoutTargets& newer_targets, const LayoutTargets& older_targets,
                    DayValues& v) {
  const DayLineReader reader(newer ? newer_targets.span() : older_targets.span());
  float* max_col = s.DAILY_MAX.column(i);
  float* min_col = s.DAILY_MIN.column(i);
  float* pcp_col = s.OUTARRAY.column(i);
  int k = 0;
  std::string_view line;
  int st = 0;
  while (!textio::eof(kInput)) {
    if (k == kMaxDataLines) {
      // Empty lines after the last day row (an editor's trailing line ends)
      // carry nothing: they are passed over without counting as days.
      textio::read_line(kInput, line, &st);
      if (is_blank_line(line) && textio::rest_of_line_is_blank(kInput, " \t")) continue;
      refuse(s, i, "more than " + std::to_string(kMaxDataLines) + " data lines");
    }
    ++k;
    textio::read_line(kInput, line, &st);
    // A line is held only as far as the A512 read takes it; text past that is
    // looked for in the rest of the line without holding it.
    std::size_t L = textio::len_trim(line);
    if (L > kDataTextLimit || (line.size() == kLineWidth && !textio::rest_of_line_is_blank(kInput))) {
      refuse(s, i,
             "data line " + std::to_string(k) + " is longer than " + std::to_string(kDataTextLimit) + " characters");
    }
    v.x = s.XSTA(i);
    v.y = s.YSTA(i);
    v.year = s.YEAR(k);
    v.month = s.MONTH(k);
    v.day = s.DAY(k);
    v.max = v.min = v.precip = DAILY_PRESET;
    v.max_failed = v.min_failed = v.precip_failed = false;
    st = reader.read(line.substr(0, L));

    s.XSTA(i) = v.x;
    s.YSTA(i) = v.y;
    s.YEAR(k) = v.year;
    s.MONTH(k) = v.month;
    s.DAY(k) = v.day;
    float& max = max_col[k - 1];
    float& min = min_col[k - 1];
    float& pcp = pcp_col[k - 1];
    max = v.max;
    min = v.min;
    pcp = v.precip;
    textio::ListWriter(kRunLog).i16(v.year).i16(v.month).i16(v.day).real(max).real(min).real(pcp);
    if (st != 0) {
      // Coordinates, date or too few values: the day is lost as a whole.
      max = min = pcp = MISSING_VALUE;
    } else {
      if (v.max_failed) max = MISSING_VALUE;
      if (v.min_failed) min = MISSING_VALUE;
      if (v.precip_failed) pcp = MISSING_VALUE;
    }
    account_precipitation(s, k, i);
  }
  return k;
}

}  // namespace

void build_daily_file_names(Store& s) {
  write_list(kConsole, "File names:");
  for (int i = 1; i <= s.NSTA; ++i) {
    const std::int32_t number = s.STANUM(i);
    // The number's field narrows with its size, so numbers below 100 leave
    // blanks inside the name (sta_ 42_2010.csv).
    const int w = number >= 10000 ? 5 : number >= 1000 ? 4 : 3;
    textio::FixedRecord(kRunLog).a("sta_", 4).i(number, w).a("_", 1).i(s.YEAR_NOW, 4).a(".csv", 4);
    // The run log's record has already reported a field that did not fit.
    textio::FixedText name;
    name.a("sta_", 4).i(number, w).a("_", 1).i(s.YEAR_NOW, 4).a(".csv", 4);
    s.FLN(i) = name.str();
    write_list(kRunLog, i, s.FLN(i));
    write_list(kConsole, i, s.FLN(i));
  }
}

void read_daily_files(Store& s) {
  s.MAX_LINES = 0;
  write_list(kConsole, "          ", "                           long            lat            elv");

  DayValues v;
  Text<20> skipped;  // the fields of a data line that are not kept
  const LayoutTargets newer_targets(true, v, skipped);
  const LayoutTargets older_targets(false, v, skipped);
  static const std::string tildes(47, '~');

  for (int i = 1; i <= s.NSTA; ++i) {
    write_list(kRunLog);
    // A number too wide for its field left asterisks in the name: no such
    // file is looked for, on any platform.
    const bool exists = s.FLN(i).trimmed().find('*') == std::string_view::npos && textio::exists(s.FLN(i).view());
    s.STA_EXISTS(i) = exists;
    if (exists) {
      write_list(kRunLog, tildes);
      write_list(kRunLog, "Processing file:", s.FLN(i));
      write_list(kRunLog);
    }
    write_list(kRunLog, s.STA_EXISTS(i), ">", s.FLN(i));
    if (!exists) continue;

    write_list(kConsole, "Processing ", s.FLN(i));
    int st = 0;
    textio::open(kInput, s.FLN(i).view(), textio::OpenStatus::Old, &st);
    if (st != 0) {
      write_list(kConsole, "problems opening file:", s.FLN(i));
      textio::stop("Program aborted in gavlo @ 263");
    }

    textio::set_line_width(kInput, kLineWidth);
    const Header layout = read_header(s, i);
    if (layout == Header::NoData) {
      // The file stays on channel 99 until the next open replaces it.
      no_data(s, i);
      continue;
    }
    if (layout == Header::Older) {
      write_list(kConsole, i, s.GNAME(i).sub(1, 30), s.XSTA(i), s.YSTA(i), s.ELV(i));
    }

    write_list(kRunLog, "n=", i, " Finished reading header (line)");
    const int k = read_data_lines(s, i, layout == Header::Newer, newer_targets, older_targets, v);
    textio::close(kInput);
    s.MAX_LINES = std::max(s.MAX_LINES, k);
  }
}

}  // namespace gavlo
