// The yearly station list: a plain xyz point file of every station column
// that has had data so far in the run, so the columns of the year's tables
// can be put on a map. STA_DATA_FLAG only ever turns on, so the lists grow
// from year to year.
#include <cstdint>
#include <string_view>

#include "Utilities/gavlo.hpp"
#include "Utilities/run_channels.hpp"
#include "textio/channels.hpp"
#include "textio/fixed.hpp"
#include "textio/list_write.hpp"
#include "textio/run_end.hpp"

namespace gavlo {

void write_yearly_station_list(Store& s) {
  using textio::kConsole;
  using textio::write_list;

  write_list(kConsole);

  textio::FixedText name;
  name.i(s.YEAR_NOW, 4).lit("_met_stations.xyz");
  Text<80> fln;
  name.into(fln);

  // The list is emptied on open: a year without flagged stations must not
  // leave an earlier run's rows standing in a file this run claims to write.
  int ios = 0;
  textio::open(kYearlyStationList, fln.view(), textio::OpenStatus::Replace, &ios);
  if (ios != 0) {
    write_list(kConsole, "Error opening ", fln, " on unit=", kYearlyStationList);
    write_list(kConsole, "ios = ", ios);
    write_list(kConsole);
    textio::stop("in write_r2c @ 425");
  }
  write_list(kConsole);
  write_list(kConsole, "Opened unit", kYearlyStationList, " filename=", fln.sub(1, 25));

  // x, y F15.3, the column number I5, 5X, the first 25 characters of the name:
  // 65 columns, the name's trailing blanks included.
  const int n = s.columns();
  for (int i = 1; i <= n; ++i) {
    if (!s.STA_DATA_FLAG(i)) continue;
    textio::FixedRecord(kYearlyStationList)
        .f(s.XSTA(i), 15, 3)
        .f(s.YSTA(i), 15, 3)
        .i(i, 5)
        .x(5)
        .a(s.GNAME(i).sub(1, 25), 25);
  }

  textio::close(kYearlyStationList);
  write_list(kConsole, "closed unit", kYearlyStationList, " filename=", fln.sub(1, 21));
}

}  // namespace gavlo
