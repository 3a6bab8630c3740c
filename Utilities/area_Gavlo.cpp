/*
 * Implements the store's allocation and clearing steps and the month-name lookup declared in
 * area_Gavlo.hpp. The per-station arrays are sized to columns() before the day-by-station arrays,
 * and the flags are cleared before the first year. yearly_preset then resets the kept day rows at
 * the head of each year. An allocation failure stops the run with a message.
 */
#include "Utilities/area_Gavlo.hpp"

#include <new>

#include "Utilities/run_channels.hpp"
#include "textio/channels.hpp"
#include "textio/run_end.hpp"

namespace gavlo {

// Only the first three characters are compared, and case counts: "March" gives 3, "mar" gives 0,
// and a text shorter than three characters gives 0.
int IMONTH(std::string_view text) {
  static constexpr std::string_view names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string_view head = text.substr(0, 3);
  for (int m = 0; m < 12; ++m)
    if (head == names[m]) return m + 1;
  return 0;
}

void allocate_station_arrays(Store& s) {
  // columns() is never negative, so a run with no stations allocates empty arrays.
  auto n = static_cast<std::size_t>(s.columns());
  try {
    s.XSTA_.assign(n, 0.0f);
    s.YSTA_.assign(n, 0.0f);
    s.GNAME_.assign(n, Text<60>());
    s.ELV_.assign(n, 0.0f);
    s.FLN_.assign(n, Text<60>());
    s.COLUMN_UNITS_.assign(n, Text<10>());
    s.COLUMN_TYPE_.assign(n, Text<10>());
  } catch (const std::bad_alloc&) {
    textio::stop("Warning: error with allocation of area12a arrays in kelb");
  }
}

void clear_station_flags(Store& s) {
  for (int i = 1; i <= s.columns(); ++i) {
    s.STA_EXISTS(i) = false;
    s.STA_DATA_FLAG(i) = false;
  }
}

void allocate_day_arrays(Store& s) {
  int n = s.columns();
  try {
    s.OUTARRAY.allocate(n);
    s.DAILY_MAX.allocate(n);
    s.DAILY_MIN.allocate(n);
    s.STA_PRECIP_SUM_.assign(static_cast<std::size_t>(n), 0.0f);
  } catch (const std::bad_alloc&) {
    textio::stop("Warning: error with allocation of outarray @ 314");
  }
  for (int j = 1; j <= n; ++j) s.STA_PRECIP_SUM(j) = 0.0f;
  int st = 0;
  textio::open(kInput, "temp.txt", textio::OpenStatus::Unknown, &st);
}

void yearly_preset(Store& s) {
  int n = s.columns();
  // The day rows: the readers' and the precipitation tables'. The rows past
  // them are cleared again before the temperature fill and read by no step
  // before it.
  s.OUTARRAY.fill_rows(kMaxDataLines, MISSING_VALUE, n);
  // fill_rows clamps to the kept rows, so the 8784 rows asked for set only the 367 kept rows of
  // each column.
  s.DAILY_MAX.fill_rows(kDailyRowsByName, MISSING_VALUE, n);
  s.DAILY_MIN.fill_rows(kDailyRowsByName, MISSING_VALUE, n);
}

}  // namespace gavlo
