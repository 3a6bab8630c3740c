// US_MET_DATA: one year's combined United States file read into the columns
// after the list stations. Each line is one station-day, placed by the day of
// year of its own date in the column of the station whose id it carries.
//
// The values the routine keeps between its calls are the store's
// (UsReaderKept), so that they last the run and no longer.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "Utilities/gavlo.hpp"
#include "Utilities/input_lines.hpp"
#include "Utilities/run_channels.hpp"
#include "Utilities/us_line.hpp"
#include "textio/channels.hpp"
#include "textio/fixed.hpp"
#include "textio/list_read.hpp"
#include "textio/list_write.hpp"

using textio::write_list;

namespace gavlo {
namespace {

// Day of year by the routine's own month starts (those of a common year),
// one more from March on in a year divisible by 4. 0 when the date has no
// day of year within the store's rows.
int day_of_year(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (month < 1 || month > 12) return 0;
  std::int64_t jday = std::int64_t{day} + S_DAY[static_cast<std::size_t>(month - 1)] - 1;
  if (is_leap_year(year) && month >= 3) ++jday;
  return jday >= 1 && jday <= 366 ? static_cast<int>(jday) : 0;
}

// DATE's trimmed length. The date is short and the text wide: the blanks
// after it are passed over a block at a time.
std::size_t date_size(const Text<512>& date) {
  constexpr std::size_t kBlock = 32;
  static constexpr std::array<char, kBlock> kBlanks = [] {
    std::array<char, kBlock> b{};
    b.fill(' ');
    return b;
  }();
  static_assert(Text<512>::width % kBlock == 0);
  std::size_t n = Text<512>::width;
  while (n > 0 && std::memcmp(date.data() + n - kBlock, kBlanks.data(), kBlock) == 0) n -= kBlock;
  return textio::len_trim(date.view().substr(0, n));
}

// The date's three numbers, as a free-format read of the text gives them.
// The common form, three runs of digits between two commas, is read here.
void read_date(std::string_view date, UsLine& general, std::int32_t& a, std::int32_t& b, std::int32_t& c) {
  constexpr std::size_t kMaxDigits = 9;  // any such number fits
  std::int64_t v[3] = {};
  std::size_t p = 0;
  for (int k = 0; k < 3; ++k) {
    const std::size_t first = p;
    for (; p < date.size() && date[p] >= '0' && date[p] <= '9' && p - first <= kMaxDigits; ++p)
      v[k] = v[k] * 10 + (date[p] - '0');
    const std::size_t digits = p - first;
    const bool more = k < 2;
    if (digits == 0 || digits > kMaxDigits || (more ? p == date.size() || date[p] != ',' : p != date.size())) {
      general.set(date);
      general.read(nullptr, a, b, c);
      return;
    }
    ++p;
  }
  a = static_cast<std::int32_t>(v[0]);
  b = static_cast<std::int32_t>(v[1]);
  c = static_cast<std::int32_t>(v[2]);
}

// The day of year of the line's date (entry 6, its parts apart by hyphens:
// the line's slashes became hyphens); 0 for a line skipped for its date,
// with a console line.
int date_day(UsReaderKept& r, UsLine& general, std::string_view file) {
  Text<512>& DATE = r.DATE;
  const std::size_t n = date_size(DATE);
  for (std::size_t k = 0; k < n; ++k)
    if (DATE[k] == '-') DATE[k] = ',';
  read_date(DATE.view().substr(0, n), general, r.date_a, r.date_b, r.date_c);
  // 1000 or less first is month/day/year, else year-month-day.
  std::int32_t year = r.date_a, month = r.date_b, day = r.date_c;
  if (r.date_a <= 1000) {
    month = r.date_a;
    day = r.date_b;
    year = r.date_c;
  }
  const int JDAY = day_of_year(year, month, day);
  if (JDAY == 0) {
    for (std::size_t k = 0; k < n; ++k)
      if (DATE[k] == ',') DATE[k] = '-';
    write_list(kConsole, "Line skipped in ", file, ": no day of year for the date ", DATE.trimmed());
  }
  return JDAY;
}

// The United States columns by the first 10 characters of their id. A line
// goes to the last column whose id agrees: a later column of the same key
// replaces an earlier one. Lines of one station follow each other, so the
// last answer is kept at hand.
class ColumnsById {
 public:
  explicit ColumnsById(Store& s) {
    by_id_.reserve(static_cast<std::size_t>(s.NSTA_US));
    for (int k = s.NSTA + 1; k <= s.NSTA + s.NSTA_US; ++k) by_id_[s.GNAME(k).sub(1, kUsIdChars)] = k;
  }
  // 0 for an id of no column.
  int find(const Text<kUsIdChars>& id) {
    if (!known_ || id.view() != last_id_.view()) {
      known_ = true;
      last_id_ = id;
      auto it = by_id_.find(id.view());
      last_ = it == by_id_.end() ? 0 : it->second;
    }
    return last_;
  }

 private:
  std::unordered_map<std::string_view, int> by_id_;  // views of the store's ids, fixed for the year
  bool known_ = false;
  Text<kUsIdChars> last_id_;
  int last_ = 0;
};

// Line echo: the line's first 128 characters, blank-padded (A128).
void echo_line(std::string_view cut) {
  char* p = textio::record_begin(kUsDataEcho, kUsLineCut);
  textio::copy_text(p, cut.data(), cut.size());
  std::memset(p + cut.size(), ' ', kUsLineCut - cut.size());
  textio::record_end(kUsDataEcho, kUsLineCut);
}

// The year's file opened on its channel, its name in FLN(1) from here on
// (the fill's log shows it for station 1). False when it cannot be opened:
// that year then gets no United States data, and the later years still run.
bool open_year_file(Store& s) {
  textio::FixedText built;
  built.i(s.YEAR_NOW, 4).lit(".csv");
  built.finish();
  textio::read_a(built.str(), 8, s.FLN(1));
  const Text<60>& name = s.FLN(1);

  write_list(kConsole, "Opening ", name.sub(1, 10));
  int ios = 0;
  textio::open(kUsYearFile, name.view(), textio::OpenStatus::Old, &ios);
  write_list(kConsole, "opened ", name.sub(1, 20));
  if (ios == 0) return true;
  write_list(kConsole, "Can`t open  ", name.trimmed(), ": no United States data this year");
  return false;
}

// The title line, read into the entries as values and echoed.
void read_title(UsReaderKept& r) {
  auto& ENTRY = r.ENTRY;
  int ios = 0;
  textio::read_list(kUsYearFile, &ios, ENTRY[1], ENTRY[2], ENTRY[3], ENTRY[4], ENTRY[5], r.DATE, ENTRY[7], ENTRY[8],
                    ENTRY[9], ENTRY[10]);
  textio::ListWriter title(kUsDataEcho);
  title << "a ";
  for (int k = 1; k <= 10; ++k) title << (k == 6 ? r.DATE.sub(1, kUsIdChars) : ENTRY[k].view()) << " ";
}

// What one year's data lines share: the reader's kept values, the column
// of each id, the year file's name for messages, and the lines' scratch.
struct YearLines {
  UsReaderKept& r;
  ColumnsById columns;
  std::string_view file;
  UsLine line, date_line;
};

// One data line, cut to its first 128 characters: its values go to row
// JDAY (the day of year of its date) of its station's column. A line with
// no such day or no such column is passed over.
void store_line(Store& s, YearLines& y, std::string_view cut) {
  auto& ENTRY = y.r.ENTRY;
  // Leading blanks go; then only commas separate the values: blanks inside
  // names become underscores, and a slash (which would end the read) a
  // hyphen.
  const std::string_view kept = textio::trim_right(cut);
  y.line.set(kept.substr(kept.find_first_not_of(' ')), UsLine::Mend::BlanksAndSlashes);
  y.line.read(nullptr, ENTRY[1], ENTRY[2], ENTRY[3], ENTRY[4], ENTRY[5], y.r.DATE);

  const int JDAY = date_day(y.r, y.date_line, y.file);
  if (JDAY == 0) return;
  // A station that is not in the first year's list has no column.
  const int K = y.columns.find(ENTRY[1]);
  if (K == 0) return;

  // Nothing is preset: an empty or unreadable value keeps what the cell had.
  float& precip = s.OUTARRAY(JDAY, K);
  int ios = 0;
  y.line.reread(5, &ios, ENTRY[1], ENTRY[2], ENTRY[3], ENTRY[4], ENTRY[5], y.r.DATE, precip, ENTRY[8],
                s.DAILY_MAX(JDAY, K), s.DAILY_MIN(JDAY, K));
  if (precip >= 0.0f) {
    s.STA_DATA_FLAG(K) = true;
    s.STA_EXISTS(K) = true;
  }
}

}  // namespace

void US_MET_DATA(Store& s) {
  // The station rows again, every year.
  read_us_station_rows(s);
  textio::close(kInput);

  if (!open_year_file(s)) return;
  UsReaderKept& r = s.US_READER;
  read_title(r);
  // The title is read in free format; every line after it only as far as A128 reads.
  textio::set_line_width(kUsYearFile, kUsLineCut);

  YearLines y{r, ColumnsById(s), s.FLN(1).trimmed(), UsLine(kUsYearFile), UsLine(kUsYearFile)};
  std::string_view raw;
  int ios = 0;
  while (!textio::eof(kUsYearFile)) {
    textio::read_line(kUsYearFile, raw, &ios);
    const std::string_view cut = raw.substr(0, std::min(raw.size(), kUsLineCut));
    echo_line(cut);
    if (ios != 0) write_list(kConsole, "ios= ", ios, " eof");
    if (is_blank_line(cut)) continue;
    store_line(s, y, cut);
  }
  // Channel 100 stays on this year's file until next year's open.
}

}  // namespace gavlo
