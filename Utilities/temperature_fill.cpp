// The 4-hourly temperature steps: each day's minimum and maximum (and the
// next day's minimum) become six steps of OUTARRAY, 00 to 20 h.
//
// The morning half rises from the minimum along a sine, the evening half falls
// from the maximum towards the next morning's minimum. Every step is rounded
// to single precision on its own, with the system's constant 3.14159 and no
// fused multiply-add (the build sets -ffp-contract=off), so the tables come
// out the same on every machine and match the tables of earlier runs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Utilities/gavlo.hpp"
#include "Utilities/run_channels.hpp"
#include "textio/channels.hpp"
#include "textio/fixed.hpp"
#include "textio/format.hpp"
#include "textio/list_write.hpp"

namespace gavlo {

namespace {

constexpr float kPresent = -99.0f;          // a temperature above this is present
constexpr float kFallbackPresent = -98.0f;  // the evening fallback's test of the minimum
constexpr float kMorningMissing = -99.9f;
constexpr float kEveningMissing = -99.8f;
constexpr float kLastDayMissing = -99.7f;

// Not pi: the tables have always been computed with this constant.
constexpr float kPi = 3.14159f;

// w(h): product, then quotient, then sine, each in single precision.
float sine_factor(int step_hour) {
  float h = static_cast<float>(step_hour);
  float product = kPi * h;
  float argument = product / 24.0f;
  return ::sinf(argument);
}

bool present(float v) { return v > kPresent; }

struct Sines {
  float w4;
  float w8;
  float at(int step_hour) const { return step_hour == 4 ? w4 : w8; }
};

// What every math_output.txt record of a day repeats: the column and the
// day, the day's minimum and maximum. A day has up to five records, so these
// fields are laid out once per day.
struct DayFields {
  int column, day;
  float minimum, maximum;
  char column_day[10];  // I5, I5
  char min_max[20];     // F10.2, F10.2
  bool fit;             // all four fitted their fields

  DayFields(int col, int d, float mn, float mx) : column(col), day(d), minimum(mn), maximum(mx) {
    fit = textio::put_i(column_day, col, 5);
    fit = textio::put_i(column_day + 5, d, 5) && fit;
    fit = textio::put_f(min_max, mn, 10, 2) && fit;
    fit = textio::put_f(min_max + 10, mx, 10, 2) && fit;
  }
};

// One math_output.txt record: A10, 4 I5, 4 F10.2 (70 columns). The hour
// column is STEP_HOUR + 4, so every half reads 4, 8, 12.
void math_record(std::string_view label, const DayFields& day, int step_hour, int step, float range, float value) {
  textio::FixedRecord r(kMathOutput);
  r.a(label, 10);
  if (day.fit) {
    r.lit({day.column_day, 10}).i(step_hour + 4, 5).i(step, 5).lit({day.min_max, 20});
  } else {
    // A field that did not fit is laid out again, for the record's own report.
    r.i(day.column, 5).i(day.day, 5).i(step_hour + 4, 5).i(step, 5).f(day.minimum, 10, 2).f(day.maximum, 10, 2);
  }
  r.f(range, 10, 2).f(value, 10, 2);
}

// Steps of one column, addressed by the 1-based step number I.
class Steps {
 public:
  explicit Steps(float* rows) : rows_(rows) {}
  float& operator()(int i) { return rows_[i - 1]; }
  // I = I + 1; OUTARRAY(I) = v.
  void push(float v) { rows_[i_++] = v; }
  int I() const { return i_; }

 private:
  float* rows_;
  int i_ = 0;
};

// A sine step that starts at `start` and moves |range| x w: up from the
// minimum in the morning, down from the maximum in the evening and in the
// last-day block. Product first, then the sum or difference.
float sine_step(float start, float abs_range, float w, bool rising) {
  float product = abs_range * w;
  return rising ? start + product : start - product;
}

// One half day: its first step at `start`, recorded as "morning" whatever
// the half, then the two sine steps of 04 and 08 h, rising from the minimum
// or falling from the maximum by |range| x w. The sine steps get records
// labelled `sine_label`, or none when it is empty. Returns whether a sine
// step is a present temperature.
bool half_day(Steps& out, const DayFields& day, const Sines& w, float start, float range, bool rising,
              std::string_view sine_label) {
  out.push(start);
  math_record("morning", day, 0, out.I(), range, start);
  const float abs_range = std::fabs(range);
  bool any_present = false;
  for (int hour = 4; hour <= 8; hour += 4) {
    out.push(sine_step(start, abs_range, w.at(hour), rising));
    if (!sine_label.empty()) math_record(sine_label, day, hour, out.I(), range, out(out.I()));
    if (present(out(out.I()))) any_present = true;
  }
  return any_present;
}

// The run log's line of each day holds the date and the day number, the
// same in every column: it is laid out once a year, as a free-format write
// lays it out (a blank, three 16-bit integers in 7 columns, a 32-bit one in
// 12), and written as it is for every column.
class DayLogLines {
 public:
  DayLogLines(Store& s, int days) : text_(static_cast<std::size_t>(days + 1) * kWidth) {
    for (int d = 1; d <= days; ++d) {
      char* p = text_.data() + static_cast<std::size_t>(d) * kWidth;
      p[0] = ' ';
      textio::put_i(p + 1, s.YEAR(d), 7);
      textio::put_i(p + 8, s.MONTH(d), 7);
      textio::put_i(p + 15, s.DAY(d), 7);
      textio::put_i(p + 22, d, 12);
    }
  }
  std::string_view operator[](int d) const { return {text_.data() + static_cast<std::size_t>(d) * kWidth, kWidth}; }

 private:
  static constexpr std::size_t kWidth = 1 + 3 * 7 + 12;
  std::vector<char> text_;
};

void fill_column(Store& s, int col, int days, const Sines& w, const DayLogLines& log) {
  Steps out(s.OUTARRAY.column(col));
  const float* daily_min = s.DAILY_MIN.column(col);
  const float* daily_max = s.DAILY_MAX.column(col);

  for (int d = 1; d <= days; ++d) {
    const float mn = daily_min[d - 1];
    const float mx = daily_max[d - 1];
    const DayFields day(col, d, mn, mx);
    textio::write_record(kRunLog, log[d]);

    // Morning half: 00, 04, 08 h. Only its sine steps mark the station as
    // having data.
    if (present(mn) && present(mx)) {
      if (half_day(out, day, w, mn, mn - mx, true, "")) {
        s.DATA_FLAG = true;
        s.STA_DATA_FLAG(col) = true;
      }
    } else {
      for (int k = 0; k < 3; ++k) out.push(kMorningMissing);
    }

    // Evening half: 12, 16, 20 h, falling towards the next day's minimum.
    if (d < days && present(daily_min[d]) && present(mx)) {
      if (half_day(out, day, w, mx, daily_min[d] - mx, false, "evening")) s.DATA_FLAG = true;
    } else {
      for (int k = 0; k < 3; ++k) out.push(kEveningMissing);
      // Without the next minimum, fall back on a straight line from the
      // day's maximum to its own minimum. Never on day 1, and never from a
      // missing maximum: its stored -999.0 or -9999.9 would reach the table
      // as a temperature.
      if (out.I() > 6 && mn > kFallbackPresent && present(mx)) {
        const int i = out.I();
        out(i - 2) = mx;
        const float sum = mn + mx;
        out(i - 1) = sum * 0.5f;
        out(i) = mn;
      }
    }
    textio::write_list(kMathOutput);

    // After the year's last day: an evening-shaped block from the day's own
    // minimum, into the first steps of the following day.
    if (d == days) {
      if (present(mn) && present(mx)) {
        if (half_day(out, day, w, mx, mn - mx, false, "last_eve")) s.DATA_FLAG = true;
      } else {
        for (int k = 0; k < 2; ++k) out.push(kLastDayMissing);
      }
    }
  }
}

}  // namespace

void clear_for_temperature_fill(Store& s) { s.OUTARRAY.fill_rows(kOutRowsByName, MISSING_VALUE, s.columns()); }

void fill_temperatures(Store& s) {
  const Sines w{sine_factor(4), sine_factor(8)};
  // The readers keep MAX_LINES within the 366 day rows (and the store within
  // 999 columns); the bounds here only make sure nothing is ever written
  // outside the store.
  const int days = std::clamp(s.MAX_LINES, 0, kMaxDataLines);
  const int columns = std::min(s.columns(), kMaxColumns);

  const DayLogLines log(s, days);

  for (int col = 1; col <= columns; ++col) {
    textio::write_list(kRunLog);
    textio::write_list(kRunLog, s.FLN(col));
    if (!s.STA_EXISTS(col)) continue;
    fill_column(s, col, days, w, log);
  }
}

}  // namespace gavlo
