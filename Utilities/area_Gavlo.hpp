// AREA_GAVLO: the converter's shared store.
//
// Every station of a run has one column. List stations take columns 1 to
// NSTA, United States stations follow. Day-by-station arrays are stored
// column by column: the readers and the fill walk one station's days, which
// then lie together in memory.
//
// Only the rows a step can reach are kept. OUTARRAY is 52704 rows by name,
// but no step fills or prints a row past 6 x 366 + 3; DAILY_MAX and DAILY_MIN
// are 8784 rows by name, but readers write day rows up to 366 and the fill
// reads one past the year's last day. Rows beyond what is kept always hold
// -999.0 (the clearings set every row), so nothing is lost by not storing them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "textio/text.hpp"

namespace gavlo {

using textio::Text;

constexpr float MISSING_VALUE = -999.0f;
constexpr float DAILY_PRESET = -9999.9f;
constexpr float NO_DATA_LATITUDE = -89.0f;

constexpr int kMaxColumns = 999;        // the flag arrays have 999 entries
constexpr int kMaxListStations = 1000;  // STANUM
constexpr int kMaxDataLines = 366;      // YEAR, MONTH, DAY
// The rows the day-by-station arrays are declared with, which the clearings
// cover: DAILY_MAX and DAILY_MIN one per hour of a leap year (8784),
// OUTARRAY six times as many (52704).
constexpr int kDailyRowsByName = 24 * 366;
constexpr int kOutRowsByName = 6 * kDailyRowsByName;
// The rows kept: OUTARRAY's six 4-hourly steps of each day of a leap year
// and the three the fill writes after the last day; the daily rows and the
// one past the last day that the fill reads.
constexpr int kOutRowsKept = 6 * 366 + 3;
constexpr int kDailyRowsKept = 366 + 1;
constexpr int kMaxTables = 12;
// The characters of a United States station id that tell stations apart.
constexpr std::size_t kUsIdChars = 10;

// First and last day of year of each month, common and leap years.
constexpr std::array<int, 12> S_DAY = {1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
constexpr std::array<int, 12> E_DAY = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 12> SL_DAY = {1, 32, 61, 92, 122, 153, 183, 214, 245, 275, 306, 336};
constexpr std::array<int, 12> EL_DAY = {31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Divisible by 4, with no century rule: 1900 and 2100 count as leap years.
constexpr bool is_leap_year(int year) { return year % 4 == 0; }

// 1 to 12 for a text whose first three characters name a month ("Jan"...),
// 0 for any other text.
int IMONTH(std::string_view text);

// A column of day values kept for rows 1..Rows; rows past it read as -999.0.
template <int Rows>
class DayColumns {
 public:
  void allocate(int columns) { v_.assign(static_cast<std::size_t>(columns) * Rows, MISSING_VALUE); }
  float& operator()(int row, int col) { return v_[index(row, col)]; }
  float operator()(int row, int col) const { return row > Rows ? MISSING_VALUE : v_[index(row, col)]; }
  float* column(int col) { return v_.data() + static_cast<std::size_t>(col - 1) * Rows; }
  const float* column(int col) const { return v_.data() + static_cast<std::size_t>(col - 1) * Rows; }
  // Sets rows 1..rows (as far as kept) of every column to `value`.
  void fill_rows(int rows, float value, int columns) {
    int r = rows < Rows ? rows : Rows;
    for (int c = 1; c <= columns; ++c) {
      float* p = column(c);
      for (int k = 0; k < r; ++k) p[k] = value;
    }
  }

 private:
  static std::size_t index(int row, int col) {
    return static_cast<std::size_t>(col - 1) * Rows + static_cast<std::size_t>(row - 1);
  }
  std::vector<float> v_;
};

// What the United States year reader keeps from one line to the next and
// from one year to the next, as the system always has: the entries of a
// title that runs short, and the date numbers of a date with an empty part,
// are those the previous line (or year) left. Of an entry only its first 10
// characters are ever looked at (the station key, the title's echo), save
// the date's, which is read whole: a title read from the channel may leave
// a long one for a line whose date is empty.
struct UsReaderKept {
  std::array<Text<kUsIdChars>, 11> ENTRY;  // 1 to 10 used, but not 6
  Text<512> DATE;                          // entry 6
  std::int32_t date_a = 0, date_b = 0, date_c = 0;
};

struct Store;
void allocate_station_arrays(Store& s);
void allocate_day_arrays(Store& s);

// The run's shared values, with 1-based accessors to its arrays (the arrays
// themselves are allocated only by the two allocation steps below).
struct Store {
  // Station counts.
  std::int32_t NSTA = 0;
  std::int32_t NSTA_US = 0;
  int columns() const { return NSTA + NSTA_US > 0 ? NSTA + NSTA_US : 0; }

  // Per-station arrays (allocation step 1), index 1..columns().
  float& XSTA(int i) { return XSTA_[at(i)]; }
  float& YSTA(int i) { return YSTA_[at(i)]; }
  float& ELV(int i) { return ELV_[at(i)]; }
  Text<60>& GNAME(int i) { return GNAME_[at(i)]; }
  Text<60>& FLN(int i) { return FLN_[at(i)]; }
  Text<10>& COLUMN_UNITS(int i) { return COLUMN_UNITS_[at(i)]; }
  Text<10>& COLUMN_TYPE(int i) { return COLUMN_TYPE_[at(i)]; }

  // Day-by-station arrays (allocation step 2).
  DayColumns<kOutRowsKept> OUTARRAY;
  DayColumns<kDailyRowsKept> DAILY_MAX;
  DayColumns<kDailyRowsKept> DAILY_MIN;
  float& STA_PRECIP_SUM(int i) { return STA_PRECIP_SUM_[at(i)]; }

  // Station flags, 999 entries, false when the run starts.
  bool& STA_EXISTS(int i) { return STA_EXISTS_[static_cast<std::size_t>(i)]; }
  bool& STA_DATA_FLAG(int i) { return STA_DATA_FLAG_[static_cast<std::size_t>(i)]; }

  // Shared values of the main routine.
  std::int32_t& STANUM(int i) { return STANUM_[static_cast<std::size_t>(i)]; }
  std::int16_t& YEAR(int k) { return YEAR_[static_cast<std::size_t>(k)]; }
  std::int16_t& MONTH(int k) { return MONTH_[static_cast<std::size_t>(k)]; }
  std::int16_t& DAY(int k) { return DAY_[static_cast<std::size_t>(k)]; }

  Text<10> COORDSYS_TEMP = "LL";
  Text<10> ELLIPSOID = "WGS84";
  Text<10> ZONE;
  Text<40> WRITTENBY;
  Text<30> SOURCEFILE;
  Text<40> DATANAME;
  Text<10> STARTTIME;
  Text<16> STALIST;
  Text<80>& OUTFLN(int i) { return OUTFLN_[static_cast<std::size_t>(i)]; }
  Text<10>& STARTDATE(int i) { return STARTDATE_[static_cast<std::size_t>(i)]; }

  // Run values of the driver.
  Text<1> ANSWER;
  bool ANNUAL = true;
  std::int32_t START_YEAR = 0;
  std::int32_t END_YEAR = 0;
  std::int32_t YEAR_NOW = 0;
  bool LEAP = false;
  bool DATA_FLAG = false;
  std::int32_t MAX_LINES = 0;

  // The United States reader's values, kept from year to year of the run.
  UsReaderKept US_READER;

 private:
  friend void allocate_station_arrays(Store& s);
  friend void allocate_day_arrays(Store& s);
  static std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

  std::vector<float> XSTA_, YSTA_, ELV_;
  std::vector<Text<60>> GNAME_, FLN_;
  std::vector<Text<10>> COLUMN_UNITS_, COLUMN_TYPE_;
  std::vector<float> STA_PRECIP_SUM_;
  std::array<bool, kMaxColumns + 1> STA_EXISTS_{};
  std::array<bool, kMaxColumns + 1> STA_DATA_FLAG_{};
  std::array<std::int32_t, kMaxListStations + 1> STANUM_{};
  std::array<std::int16_t, kMaxDataLines + 1> YEAR_{}, MONTH_{}, DAY_{};
  std::array<Text<80>, kMaxTables + 1> OUTFLN_{};
  std::array<Text<10>, kMaxTables + 1> STARTDATE_{};
};

// Allocation step 1: the per-station arrays.
void allocate_station_arrays(Store& s);
// Flags of columns 1..n cleared before the first year.
void clear_station_flags(Store& s);
// Allocation step 2, the presets, and temp.txt opened on channel 99.
void allocate_day_arrays(Store& s);
// Head of every year: precipitation rows (and the daily temperatures, so no
// earlier year's values can reach this year's tables) set to -999.0.
void yearly_preset(Store& s);

}  // namespace gavlo
