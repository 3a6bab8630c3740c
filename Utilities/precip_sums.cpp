// Precipitation sums: every list station's running total of the daily
// precipitation it has given since the first year of the run, written once a
// year to sta_precip_sum.txt. The same accounting tells which stations and
// which years have data at all.
#include "Utilities/gavlo.hpp"
#include "Utilities/run_channels.hpp"
#include "textio/fixed.hpp"
#include "textio/list_write.hpp"

namespace gavlo {

void account_precipitation(Store& s, int k, int i) {
  const float v = s.OUTARRAY(k, i);
  // Every missing-value marker is negative, so 0.0 or more is a reading; a
  // dry day counts as data while adding nothing.
  if (v >= 0.0f) {
    s.STA_PRECIP_SUM(i) += v;
    s.STA_DATA_FLAG(i) = true;
    s.DATA_FLAG = true;
  }
}

void write_precip_sum_line(Store& s) {
  // The station count is never negative: one past the last list station is
  // 1 when the list has none.
  const std::int32_t past_last = s.NSTA + 1;
  textio::write_list(kRunLog, "station", past_last, "data_flag", s.DATA_FLAG, s.MAX_LINES);

  // A3, I5, then one F10.2 per list station; United States columns never
  // appear here.
  textio::FixedRecord line(kPrecipSums);
  line.a("sum", 3).i(s.YEAR_NOW, 5);
  for (int i = 1; i <= s.NSTA; ++i) line.f(s.STA_PRECIP_SUM(i), 10, 2);
}

}  // namespace gavlo
