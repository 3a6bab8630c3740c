// US_MET_DATA: one year's combined United States file read into the columns
// after the list stations. Each line is one station-day, placed by the day of
// year of its own date in the column of the station whose id it carries.
//
// The routine keeps its values between calls, as the system always has: the
// entries of a title that runs short, and the date numbers of a date with an
// empty part, are those the previous line (or year) left.
#include <array>
#include <cstdint>
#include <string_view>

#include "Utilities/gavlo.hpp"
#include "textio/channels.hpp"
#include "textio/fixed.hpp"
#include "textio/list_read.hpp"
#include "textio/list_write.hpp"

using textio::write_list;

namespace gavlo {
namespace {

constexpr int kConsole = textio::kConsole;
constexpr int kYearFile = 100;
constexpr int kEcho = 777;

struct UsReader {
  std::array<Text<512>, 11> ENTRY;  // 1 to 10 used
  Text<512> LINE;
  std::int32_t date_a = 0, date_b = 0, date_c = 0;
};

UsReader& reader() {
  static UsReader r;
  return r;
}

bool holds_nothing(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// Day of year by the routine's own month starts (those of a common year),
// one more from March on in a year divisible by 4. 0 when the date has no
// day of year within the store's rows.
int day_of_year(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (month < 1 || month > 12) return 0;
  std::int64_t jday = std::int64_t{day} + S_DAY[static_cast<std::size_t>(month - 1)] - 1;
  if (is_leap_year(year) && month >= 3) ++jday;
  return jday >= 1 && jday <= 366 ? static_cast<int>(jday) : 0;
}

}  // namespace

void US_MET_DATA(Store& s) {
  UsReader& r = reader();
  auto& ENTRY = r.ENTRY;
  Text<512>& LINE = r.LINE;

  // The station rows again, every year.
  read_us_station_rows(s);
  textio::close(99);

  // FLN(1) carries the year file's name from here on: the fill's log shows
  // it for station 1.
  textio::FixedText built;
  built.i(s.YEAR_NOW, 4).lit(".csv");
  built.finish();
  textio::read_a(built.str(), 8, s.FLN(1));
  Text<60>& FLN1 = s.FLN(1);

  write_list(kConsole, "Opening ", FLN1.sub(1, 10));
  int ios = 0;
  textio::open(kYearFile, FLN1.view(), textio::OpenStatus::Old, &ios);
  write_list(kConsole, "opened ", FLN1.sub(1, 20));
  if (ios != 0) {
    // A year without its file gets no United States data; the later years
    // still run.
    write_list(kConsole, "Can`t open  ", FLN1.trimmed(), ": no United States data this year");
    return;
  }

  textio::read_list(kYearFile, &ios, ENTRY[1], ENTRY[2], ENTRY[3], ENTRY[4], ENTRY[5], ENTRY[6], ENTRY[7], ENTRY[8],
                    ENTRY[9], ENTRY[10]);
  {
    textio::ListWriter title(kEcho);
    title << "a ";
    for (int k = 1; k <= 10; ++k) title << ENTRY[k].sub(1, 10) << " ";
  }

  const int first_us = s.NSTA + 1;
  const int last_us = s.NSTA + s.NSTA_US;
  std::string_view raw;
  while (!textio::eof(kYearFile)) {
    textio::read_line(kYearFile, raw, &ios);
    textio::read_a(raw, 128, LINE);
    textio::FixedRecord(kEcho).a(LINE.view(), 128);
    if (ios != 0) write_list(kConsole, "ios= ", ios, " eof");
    if (holds_nothing(LINE.view())) continue;

    // Only commas separate the values: blanks inside names become
    // underscores, and a slash (which would end the read) a hyphen.
    textio::left_adjust(LINE);
    std::size_t n = LINE.len_trim();
    for (std::size_t k = 0; k < n; ++k) {
      if (LINE[k] == ' ') LINE[k] = '_';
      else if (LINE[k] == '/') LINE[k] = '-';
    }
    textio::read_text(LINE.view(), nullptr, ENTRY[1], ENTRY[2], ENTRY[3], ENTRY[4], ENTRY[5], ENTRY[6]);

    // 1000 or less first is month/day/year, else year-month-day.
    Text<512>& date = ENTRY[6];
    n = date.len_trim();
    for (std::size_t k = 0; k < n; ++k)
      if (date[k] == '-') date[k] = ',';
    textio::read_text(date.view(), nullptr, r.date_a, r.date_b, r.date_c);
    std::int32_t year = r.date_a, month = r.date_b, day = r.date_c;
    if (r.date_a <= 1000) {
      month = r.date_a;
      day = r.date_b;
      year = r.date_c;
    }
    const int JDAY = day_of_year(year, month, day);
    if (JDAY == 0) {
      for (std::size_t k = 0; k < n; ++k)
        if (date[k] == ',') date[k] = '-';
      write_list(kConsole, "Line skipped in ", FLN1.trimmed(), ": no day of year for the date ", date.trimmed());
      continue;
    }

    // The last column whose id agrees in its first 10 characters. A station
    // that is not in the first year's list has no column.
    int K = 0;
    for (int k = first_us; k <= last_us; ++k)
      if (ENTRY[1].sub(1, 10) == s.GNAME(k).sub(1, 10)) K = k;
    if (K == 0) continue;

    // Nothing is preset: an empty or unreadable value keeps what the cell had.
    float& precip = s.OUTARRAY(JDAY, K);
    textio::read_text(LINE.view(), &ios, ENTRY[1], ENTRY[2], ENTRY[3], ENTRY[4], ENTRY[5], ENTRY[6], precip, ENTRY[8],
                      s.DAILY_MAX(JDAY, K), s.DAILY_MIN(JDAY, K));
    if (precip >= 0.0f) {
      s.STA_DATA_FLAG(K) = true;
      s.STA_EXISTS(K) = true;
    }
  }
  // Channel 100 stays on this year's file until next year's open.
}

}  // namespace gavlo
